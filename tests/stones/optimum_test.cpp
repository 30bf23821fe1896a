// lies_within, join_cost and compute_optimum on worked examples.
#include <gtest/gtest.h>

#include <cstdint>

#include "optimum.h"
#include "stone_tables.h"

namespace {

// Intervals
TEST(LiesWithin, Cases)
{
    struct Row {
        StoneInput a, b;
        bool within;
    };
    const Row rows[] = {
        {{0, 2, 0}, {0, 2, 0}, true},     // equal intervals, both ways
        {{1, 1, 0}, {0, 2, 0}, true},     // shares the right end
        {{-1, 1, 0}, {0, 2, 0}, true},    // shares the left end
        {{0, 0, 0}, {0, 2, 0}, true},     // a point inside
        {{0, 2, 0}, {0, 1, 0}, false},    // the larger one
        {{3, 1, 0}, {0, 2, 0}, false},    // overlaps past the right end
        {{4, 2, 0}, {0, 2, 0}, false},    // touches only
        {{0, -1, 0}, {0, 0, 0}, true},    // negative radius: left 1, right -1
        {{0, 0, 0}, {0, -1, 0}, false},
    };
    for (const Row& r : rows) {
        load_table({r.a, r.b});
        EXPECT_EQ(lies_within(1, 2), r.within) << r.a.centre << "," << r.a.radius << " in " << r.b.centre
                                               << "," << r.b.radius;
    }
}

TEST(JoinCost, Cases)
{
    struct Row {
        StoneInput before, after;
        double cost;
    };
    const Row rows[] = {
        {{0, 2, 0}, {3, 2, 0}, 3.75},   // overlap 1: 4 - 1/4
        {{0, 2, 0}, {5, 3, 0}, 9.0},    // apart
        {{1, 1, 0}, {3, 1, 0}, 1.0},    // touching: nothing given back
        {{0, 3, 0}, {1, 3, 0}, 9.0 - 25.0 / 4},  // overlap 5
        {{0, 0, 0}, {0, 0, 0}, 0.0},
    };
    for (const Row& r : rows) {
        load_table({r.before, r.after});
        EXPECT_EQ(join_cost(1, 2), r.cost) << "after " << r.before.centre << "," << r.before.radius;
    }
}

// The square and its quarter are taken in extended precision and only the
// result is rounded; a double computation of d * d loses a low bit here
// and lands one double off.
TEST(JoinCost, RoundsOnlyTheResult)
{
    const int64_t d = 816192031, r = 7727;
    load_table({{0, 816192031, 0}, {7727, 7727, 0}});
    const double exact = static_cast<double>(4 * r * r - d * d) / 4;
    EXPECT_EQ(join_cost(1, 2), exact);
    EXPECT_NE(exact, static_cast<double>(r * r) - static_cast<double>(d) * static_cast<double>(d) / 4);
}

// Worked examples
struct Example {
    const char* name;
    std::vector<StoneInput> stones;
    double optimum;
    std::vector<int32_t> inside;  // by number from 1; empty: not checked
    std::vector<double> best;
};

const Example examples[] = {
    {"no stones", {}, 0.0, {}, {}},
    {"one stone", {{0, 1, 5}}, 4.0, {5}, {4.0}},
    {"overlap given back", {{0, 2, 10}, {3, 2, 10}}, 12.25, {10, 10}, {6.0, 12.25}},
    {"shared gain taken off once", {{0, 2, 10}, {3, 2, 10}, {2, 0, 7}}, 19.25, {17, 17, 7}, {13.0, 19.25, 7.0}},
    {"same centre, nested", {{0, 5, 1}, {0, 1, 10}}, 9.0, {11, 10}, {-14.0, 9.0}},
    {"touching", {{1, 1, 5}, {3, 1, 5}}, 8.0, {5, 5}, {4.0, 8.0}},
    {"all gains zero", {{0, 1, 0}, {3, 2, 0}, {5, 1, 0}}, 0.0, {0, 0, 0}, {-1.0, -4.0, -1.0}},
    {"equal right ends", {{2, 2, 5}, {3, 1, 4}, {5, 2, 6}}, 7.25, {9, 4, 6}, {5.0, 3.0, 7.25}},
    // A negative radius can give a stone the sentinel's right end; the
    // shared gains must still start from it.
    {"right end at the sentinel's", {{0, 0, -1}, {2, 1, 0}, {0, -1, 2}}, 1.0, {1, 2, 2}, {}},
    {"right end at the sentinel's, smallest", {{0, -1, 1}, {1, 0, 0}, {0, 0, 0}}, 1.0, {1, 1, 1}, {}},
};

TEST(ComputeOptimum, WorkedExamples)
{
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        load_table(e.stones);
        compute_optimum();
        EXPECT_EQ(optimum, e.optimum);
        for (size_t i = 0; i < e.inside.size(); ++i)
            EXPECT_EQ(inside_gain[i + 1], e.inside[i]) << "inside_gain of " << i + 1;
        for (size_t i = 0; i < e.best.size(); ++i)
            EXPECT_EQ(best_value[i + 1], e.best[i]) << "best_value of " << i + 1;
    }
}

TEST(ComputeOptimum, LeavesNumberOrderListsAndSentinel)
{
    load_table({{9, 1, 1}, {-4, 2, 1}, {3, 5, 1}, {0, 0, 1}, {3, 5, 2}});
    compute_optimum();
    for (int32_t i = 1; i <= stone_count; ++i)
        EXPECT_EQ(stones[i].number, i);
    EXPECT_EQ(stones[2].centre, -4);
    EXPECT_EQ(by_left[0], 0);
    EXPECT_EQ(by_right[0], 0);
    for (int32_t i = 2; i <= stone_count; ++i) {
        EXPECT_LE(stones[by_left[i - 1]].left_end, stones[by_left[i]].left_end);
        EXPECT_LE(stones[by_right[i - 1]].right_end, stones[by_right[i]].right_end);
    }
    const Stone& s = stones[0];
    EXPECT_EQ(s.number, 0);
    EXPECT_EQ(s.centre, -7);  // smallest left end -6, less 1
    EXPECT_EQ(s.radius, 0);
    EXPECT_EQ(s.gain, 0);
    EXPECT_EQ(s.left_end, -7);
    EXPECT_EQ(s.right_end, -7);
    EXPECT_EQ(best_value[0], 0.0);
}

}  // namespace
