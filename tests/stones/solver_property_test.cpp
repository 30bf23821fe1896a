// The reference solver against the checker: on many random inputs its answer
// (a best chain and every stone within it) is worth exactly the optimum, in
// process on the checker's own cores and through the built programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "../support/task_tools.h"
#include "answer_value.h"
#include "best_answer.h"
#include "chain_model.h"
#include "optimum.h"
#include "stone_tables.h"

namespace {

struct Shape {
    const char* name;
    int max_n;
    int32_t span, min_radius, max_radius, max_gain;
};

// The optimum's own property shapes (nesting, equal intervals, shared and
// touching ends common), a wider one, and negative radii, which the input
// validator refuses but the reconstruction follows all the same.
const Shape shapes[] = {
    {"small", 8, 6, 0, 4, 12},
    {"wider", 30, 40, 0, 8, 40},
    {"negative radii", 8, 6, -2, 4, 12},
};

std::vector<StoneInput> random_stones(std::mt19937& rng, const Shape& shape)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<StoneInput> out(static_cast<size_t>(pick(0, shape.max_n)));
    for (size_t i = 0; i < out.size(); ++i) {
        StoneInput s{pick(-shape.span, shape.span), pick(shape.min_radius, shape.max_radius),
                     pick(-shape.max_gain / 3, shape.max_gain)};
        if (i > 0 && pick(0, 3) == 0) {
            const StoneInput& e = out[static_cast<size_t>(pick(0, static_cast<int>(i) - 1))];
            switch (pick(0, 2)) {
            case 0: s.centre = e.centre, s.radius = e.radius; break;   // same interval
            case 1: s.centre = e.centre + e.radius + s.radius; break;  // touches its right
            case 2: s.centre = e.centre - e.radius + s.radius; break;  // same left end
            }
        }
        out[i] = s;
    }
    return out;
}

std::string input_text(const std::vector<StoneInput>& stones)
{
    std::string text = std::to_string(stones.size()) + "\n";
    for (const StoneInput& s : stones)
        text += std::to_string(s.centre) + " " + std::to_string(s.radius) + " " + std::to_string(s.gain) + "\n";
    return text;
}

TEST(SolverProperty, BestAnswerIsWorthTheOptimum)
{
    std::mt19937 rng(11);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        int long_chains = 0;
        for (int c = 0; c < 6000 && !::testing::Test::HasFailure(); ++c) {
            std::vector<StoneInput> input = random_stones(rng, shape);
            load_table(input);
            compute_optimum();
            std::vector<int32_t> chain = best_chain(), answer = best_answer();
            SCOPED_TRACE(input_text(input));
            // The chain is one by definition, and the answer is exactly what lies within it.
            std::vector<size_t> members;
            uint32_t mask = 0;
            for (int32_t k : chain)
                members.push_back(static_cast<size_t>(k - 1)), mask |= 1u << (k - 1);
            if (!chain.empty()) {
                EXPECT_EQ(model::chain_members(input, mask), members);
            }
            std::vector<int32_t> covered;
            for (size_t e : model::covered(input, members))
                covered.push_back(static_cast<int32_t>(e + 1));
            EXPECT_EQ(answer, covered);
            EXPECT_EQ(model::chain_value4(input, members), static_cast<int64_t>(optimum * 4));
            double best = optimum;
            choose(answer);
            EXPECT_EQ(compute_answer_value(), best);
            long_chains += chain.size() >= 3;
        }
        EXPECT_GT(long_chains, 100) << "the inputs must give long chains to prove much";
    }
}

// Through the built programs, as a judge runs them: the generator's shapes up
// to the largest size, validated, solved, and checked.
TEST(SolverProperty, CheckerSaysOkOnGeneratedInputs)
{
    expect_generated_accepted("stones", {"random", "wide", "chain", "nested", "touching", "equal", "limits"},
                              {0, 1, 2, 5, 40, 1000}, 5, "v\x84ljundafaili lugemine...\r\n...loetud\r\nOK\r\n");
}

TEST(SolverProperty, EmptySelectionPrintsZero)
{
    // Every stone alone is worth less than nothing: the optimum is 0.
    Judged j = solve_and_check("stones", "2\n0 3 1\n10 2 -4\n");
    EXPECT_EQ(j.solver.out, "0\n");
    EXPECT_EQ(j.checker.out, "v\x84ljundafaili lugemine...\r\n...loetud\r\nOK\r\n");
}

}  // namespace
