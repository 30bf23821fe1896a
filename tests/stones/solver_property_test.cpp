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
#include "stone_shapes.h"
#include "stone_tables.h"

namespace {

struct SolverShape {
    const char* name;
    SmallRanges ranges;
};

// The optimum's own property shapes (nesting, equal intervals, shared and
// touching ends common), a wider one, and negative radii, which the input
// validator refuses but the reconstruction follows all the same.
const SolverShape shapes[] = {
    {"small", {8, 6, 0, 4, 12}},
    {"wider", {30, 40, 0, 8, 40}},
    {"negative radii", {8, 6, -2, 4, 12}},
};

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
    for (const SolverShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        int long_chains = 0;
        for (int c = 0; c < 6000 && !::testing::Test::HasFailure(); ++c) {
            std::vector<StoneInput> input = random_stones(rng, shape.ranges);
            load_table(input);
            compute_optimum();
            std::vector<int32_t> chain = best_chain(), answer = best_answer(chain);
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
    expect_generated_accepted("stones", {"random", "wide", "chain", "nested", "touching", "equal", "limits", "shared", "apart", "overlap", "far"},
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
