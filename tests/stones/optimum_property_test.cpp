// compute_optimum against the slow model on many small random inputs, and
// the answer value of a best chain listed with everything within it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "answer_value.h"
#include "chain_model.h"
#include "optimum.h"
#include "stone_tables.h"

namespace {

struct Shape {
    int32_t min_radius;  // below 0 admits negative radii
};

// random_stones mixes fresh stones with copies of earlier intervals and
// stones placed on earlier ends, so that nesting, equal intervals, equal
// ends and touching intervals are common.
std::vector<StoneInput> random_stones(std::mt19937& rng, Shape shape)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<StoneInput> out(static_cast<size_t>(pick(0, 8)));
    for (size_t i = 0; i < out.size(); ++i) {
        StoneInput s{pick(-6, 6), pick(shape.min_radius, 4), pick(-4, 12)};
        if (i > 0 && pick(0, 3) == 0) {
            const StoneInput& earlier = out[static_cast<size_t>(pick(0, static_cast<int>(i) - 1))];
            switch (pick(0, 2)) {
            case 0: s.centre = earlier.centre, s.radius = earlier.radius; break;         // same interval
            case 1: s.centre = earlier.centre + earlier.radius + s.radius; break;        // touches its right
            case 2: s.centre = earlier.centre - earlier.radius + s.radius; break;        // same left end
            }
        }
        out[i] = s;
    }
    return out;
}

std::string describe(const std::vector<StoneInput>& stones)
{
    // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) inside the
    // string code that "(" + std::string(...) expands to.
    std::string text;
    for (const StoneInput& s : stones)
        text.append("(").append(std::to_string(s.centre)).append(", ").append(std::to_string(s.radius))
            .append(", ").append(std::to_string(s.gain)).append(") ");
    return text;
}

// best_answer: the model's best chain and every stone within it, as numbers.
std::vector<int32_t> best_answer(const std::vector<StoneInput>& stones, const model::Best& best)
{
    std::vector<int32_t> numbers;
    for (size_t e : model::covered(stones, best.chain))
        numbers.push_back(static_cast<int32_t>(e + 1));
    return numbers;
}

// Coverage of the generated inputs, so that a generator gone bland shows.
struct Seen {
    int long_chains = 0;   // best chain of 3 or more stones
    int nested = 0;        // a best answer holding stones within its chain
    int negative = 0;      // some radius below 0
};

void check_against_model(Shape shape, uint32_t seed, int cases)
{
    std::mt19937 rng(seed);
    Seen seen;
    int failures = 0;
    for (int c = 0; c < cases && failures < 5; ++c) {
        std::vector<StoneInput> input = random_stones(rng, shape);
        model::Best best = model::best_chain(input);
        seen.long_chains += best.chain.size() >= 3;
        seen.nested += model::covered(input, best.chain).size() > best.chain.size();
        seen.negative += std::any_of(input.begin(), input.end(), [](const StoneInput& s) { return s.radius < 0; });
        load_table(input);
        compute_optimum();
        double found = optimum;
        EXPECT_EQ(found * 4, static_cast<double>(best.value4)) << "optimum of " << describe(input);
        choose(best_answer(input, best));
        double value = compute_answer_value();
        EXPECT_EQ(value * 4, static_cast<double>(best.value4)) << "best answer to " << describe(input);
        EXPECT_TRUE(values_agree(found, value)) << "verdict on " << describe(input);
        failures += ::testing::Test::HasFailure();
    }
    EXPECT_GT(seen.long_chains, cases / 20);
    EXPECT_GT(seen.nested, cases / 10);
    EXPECT_EQ(seen.negative > cases / 4, shape.min_radius < 0);
}

TEST(OptimumProperty, MatchesModelWithRadiiZeroOrMore) { check_against_model({0}, 1, 20000); }

TEST(OptimumProperty, MatchesModelWithNegativeRadii) { check_against_model({-2}, 2, 20000); }

}  // namespace
