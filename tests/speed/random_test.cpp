// The workload's generator: its fixed sequence, its reseeding and its
// 32-bit arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "random.h"

namespace {

class Random : public ::testing::Test {
protected:
    void SetUp() override { random_state = RandomState{}; }

    static std::vector<int32_t> draws(int count)
    {
        std::vector<int32_t> got;
        for (int k = 0; k < count; ++k)
            got.push_back(random_below(100));
        return got;
    }

    // A state that draws on without reseeding, with every seed chosen.
    static void set_settled(uint32_t rand_seed, uint32_t seed2, uint32_t seed3)
    {
        random_state = RandomState{rand_seed, seed2, seed3, rand_seed, false};
    }
};

const std::vector<int32_t> first_ten = {71, 51, 6, 78, 38, 12, 95, 75, 82, 59};

TEST_F(Random, FirstTenDrawsFromTheInitialState)
{
    EXPECT_EQ(draws(10), first_ten);
    random_state = RandomState{};
    EXPECT_EQ(draws(10), first_ten) << "every run draws the same sequence";
}

// One run's 1,000,000 draws never bring fraction * 100 within 1e-6 of an
// integer, so a double computation of the same seeds gives the same values.
TEST_F(Random, ARunsDrawsAgreeWithDoublePrecision)
{
    std::vector<int> seen(100);
    for (int k = 0; k < 1000000; ++k) {
        long double scaled = random_fraction() * 100.0L;
        const RandomState& s = random_state;
        double x = s.rand_seed / 500009.0 + s.seed2 / 600011.0 + s.seed3 / 765241.0;
        auto in_double = static_cast<int32_t>((x - std::trunc(x)) * 100.0);
        auto value = static_cast<int32_t>(scaled);
        ASSERT_GE(value, 0) << "draw " << k;
        ASSERT_LT(value, 100) << "draw " << k;
        ASSERT_GE(std::fabs(scaled - std::nearbyint(scaled)), 1e-6L) << "draw " << k;
        ASSERT_EQ(in_double, value) << "draw " << k;
        ++seen[static_cast<size_t>(value)];
    }
    for (int v = 0; v < 100; ++v)
        EXPECT_GT(seen[static_cast<size_t>(v)], 9000) << v << " is drawn about once in a hundred";
}

// The second and third seeds derive from rand_seed alone: a rand_seed
// changed from outside the generator restarts the sequence that a fresh
// generator with that seed draws.
TEST_F(Random, AChangedSeedReseeds)
{
    draws(250);
    random_state.rand_seed = 0;
    EXPECT_EQ(draws(10), first_ten);

    for (uint32_t seed : {1u, 999988u, 1000002u}) {
        random_state = RandomState{};
        random_state.rand_seed = seed;
        auto fresh = draws(10);
        EXPECT_NE(fresh, first_ten) << seed;
        random_state = RandomState{};
        draws(3);
        random_state.rand_seed = seed;
        EXPECT_EQ(draws(10), fresh) << seed;
    }
}

// From the initial state the main seed runs 998, 997002, 6009, 997965,
// 967083, 146937, ...: the first step reseeds with the first four (the
// second and third seeds take their products' remainders) and returns the fifth.
TEST_F(Random, FirstStepReseedsThenStepsOn)
{
    EXPECT_EQ(random_step(0), 0u);
    EXPECT_FALSE(random_state.reseed_pending);
    EXPECT_EQ(random_state.rand_seed, 967083u);
    EXPECT_EQ(random_state.last_seed, 967083u);
    EXPECT_EQ(random_state.seed2, 998u * 22002u % 600011u);
    EXPECT_EQ(random_state.seed3, 6009u * 22965u % 765241u);
    EXPECT_EQ(random_step(7), 146937u % 7);
    EXPECT_EQ(random_step(1), 0u);
    EXPECT_EQ(random_step(4000000000u), 397700u);
    EXPECT_EQ(random_state.seed2, 998u * 22002u % 600011u) << "no second reseed";
}

// Each product wraps modulo 2^32 before its unsigned division.
TEST_F(Random, ProductsWrapBeforeDivision)
{
    auto wrapped = [](uint64_t seed, uint64_t factor, uint64_t modulus) {
        return static_cast<uint32_t>(((seed + 1) * factor & 0xFFFFFFFFu) % modulus);
    };
    for (uint32_t seed : {0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u, 0x7FFFFFFFu, 123456789u}) {
        set_settled(seed, seed, seed);
        random_step(65000);
        EXPECT_EQ(random_state.rand_seed, wrapped(seed, 998, 1000003)) << seed;

        set_settled(seed, seed, seed);
        long double fraction = random_fraction();
        EXPECT_EQ(random_state.rand_seed, wrapped(seed, 706, 500009)) << seed;
        EXPECT_EQ(random_state.seed2, wrapped(seed, 774, 600011)) << seed;
        EXPECT_EQ(random_state.seed3, wrapped(seed, 871, 765241)) << seed;
        EXPECT_GE(fraction, 0.0L);
        EXPECT_LT(fraction, 1.0L);
    }
}

// random_below cuts the scaled fraction toward zero, for a negative n as well.
TEST_F(Random, BelowCutsTowardZero)
{
    // Seeds that the next draw moves to `next`, 0 and 0: the fraction is next / 500009.
    auto set_fraction = [](uint32_t next) {
        uint32_t seed = 0;
        while ((seed + 1u) * 706u % 500009u != next)
            ++seed;
        set_settled(seed, 600010, 765240);
    };
    struct Case {
        uint32_t next;
        int32_t n;
        int32_t value;
    };
    const Case cases[] = {
        // just below one half
        {250004, 100, 49},
        {250004, -100, -49},
        {250004, 2, 0},
        {250004, -2, 0},
        // just above one half
        {250005, 2, 1},
        {250005, -2, -1},
        {250005, 0, 0},
        // the largest fraction and the widest n
        {500008, 100, 99},
        {500008, 2147483647, 2147479352},
        {500008, INT32_MIN, -2147479353},
        {0, 100, 0},
    };
    for (const auto& c : cases) {
        set_fraction(c.next);
        EXPECT_EQ(random_below(c.n), c.value) << c.next << "/500009 of " << c.n;
        EXPECT_EQ(random_state.rand_seed, c.next);
    }
}

}  // namespace
