// Signed 32-bit quantities of the optimum: a value that does not fit stops
// the run with run-time error 215; one that just fits behaves normally.
#include <gtest/gtest.h>

#include <climits>

#include "optimum.h"
#include "stone_tables.h"

namespace {

struct Row {
    const char* name;
    std::vector<StoneInput> stones;
    bool stops;
    double optimum;  // when it does not stop
};

const Row rows[] = {
    {"sentinel below the smallest left end", {{INT_MIN + 1, 1, 0}}, true, 0},
    {"sentinel just fits", {{INT_MIN + 2, 1, 0}}, false, 0},
    {"sum of gains within a stone", {{0, 0, INT_MAX}, {0, 0, 1}}, true, 0},
    {"sum of gains just fits", {{0, 0, INT_MAX - 1}, {0, 0, 1}}, false, INT_MAX},
    {"radius squared", {{0, 46341, 0}}, true, 0},
    {"radius squared just fits", {{0, 46340, 2147395600}}, false, 0},
    {"gain less the square", {{0, 1, INT_MIN}}, true, 0},
    {"gain less the square just fits", {{0, 1, INT_MIN + 1}}, false, 0},
    // Stone 3 holds the other two; the right-to-left running sum of the
    // stones ending at 10 passes the range, though every sum within a stone
    // (taken in number order) fits.
    {"running sum of shared gains", {{6, 0, -5}, {7, 3, 1}, {5, 5, INT_MAX}}, true, 0},
    // The entry of the stone at 0 collects both gains over two updates.
    {"shared gain entry", {{0, 0, INT_MAX}, {5, 0, 1}}, true, 0},
    {"shared gain entry just fits", {{0, 0, INT_MAX - 1}, {5, 0, 1}}, false, 2147483647.0},
};

TEST(OverflowDeathTest, OptimumQuantities)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        load_table(r.stones);
        if (r.stops) {
            EXPECT_EXIT(compute_optimum(), ::testing::ExitedWithCode(215), "");
        } else {
            compute_optimum();
            EXPECT_EQ(optimum, r.optimum);
        }
    }
}

TEST(OverflowDeathTest, OverlapInJoinCost)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    load_table({{0, 1, 0}, {-5, 5, 0}});
    stones[1].radius = INT_MAX;  // right end INT_MAX; -10 to it does not fit
    EXPECT_EXIT(join_cost(1, 2), ::testing::ExitedWithCode(215), "");
}

}  // namespace
