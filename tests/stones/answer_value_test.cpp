// compute_answer_value on listed stones, and the tolerance of the verdict.
#include <gtest/gtest.h>

#include <cmath>

#include "answer_value.h"
#include "optimum.h"
#include "stone_tables.h"

namespace {

struct Listing {
    const char* name;
    std::vector<StoneInput> stones;
    std::vector<int32_t> listed;
    double value;
    bool agrees;  // with the optimum of the same stones
};

const std::vector<StoneInput> three = {{0, 2, 10}, {3, 2, 10}, {2, 0, 7}};

const Listing listings[] = {
    {"nothing listed, nothing to gain", {}, {}, 0.0, true},
    {"nothing listed, 4 to gain", {{0, 1, 5}}, {}, 0.0, false},
    {"a best chain with the stone within it", three, {3, 1, 2}, 19.25, true},
    {"a chain without the shared stone", three, {1, 2}, 12.25, false},
    {"an inner stone counts its gain, not its cost", {{0, 3, 2}, {1, 1, 4}}, {1, 2}, -3.0, false},
    {"equal intervals pay one cost", {{0, 2, 3}, {0, 2, 4}}, {1, 2}, 3.0, true},
    {"three nested: only the outer pays", {{0, 1, 1}, {0, 4, 1}, {0, 2, 1}}, {1, 2, 3}, -13.0, false},
    {"charged in order of centre", {{5, 1, 5}, {1, 1, 5}, {3, 1, 5}}, {1, 2, 3}, 12.0, true},
    {"above the optimum: a negative stone left out", {{0, 2, 10}, {0, 0, -3}}, {1}, 6.0, false},
};

TEST(AnswerValue, Listings)
{
    for (const Listing& l : listings) {
        SCOPED_TRACE(l.name);
        load_table(l.stones);
        compute_optimum();
        choose(l.listed);
        EXPECT_EQ(compute_answer_value(), l.value);
        EXPECT_EQ(answer_value, l.value);
        EXPECT_EQ(values_agree(optimum, answer_value), l.agrees) << "optimum " << optimum;
    }
}

TEST(AnswerValue, SentinelStaysAtPositionZero)
{
    load_table({{5, 1, 5}, {1, 1, 5}, {3, 1, 5}});
    compute_optimum();
    Stone sentinel = stones[0];
    choose({2});
    compute_answer_value();
    EXPECT_EQ(stones[0].number, 0);
    EXPECT_EQ(stones[0].centre, sentinel.centre);
    EXPECT_EQ(stones[1].number, 2);  // sorted by centre
}

// The tolerance is the extended real nearest to 1e-7, compared strictly
// with a difference taken in extended precision.
TEST(ValuesAgree, Tolerance)
{
    const double tenth_micro = 1e-7;  // the double lies just below 1e-7
    struct Row {
        double best, value;
        bool agrees;
    };
    const Row rows[] = {
        {0.0, 0.0, true},
        {4.0, 0.0, false},
        {19.25, 19.25, true},
        {1.0, 1.0 + 1e-7, false},                             // a hair above 1e-7 apart
        {1.0, std::nextafter(1.0 + 1e-7, 0.0), true},         // a hair below
        {1.0 + 1e-7, 1.0, false},
        {tenth_micro, 0.0, true},                             // below the extended 1e-7
        {tenth_micro, -std::ldexp(1.0, -79), true},           // still below
        {tenth_micro, -std::ldexp(1.0, -77), false},          // past it
        {tenth_micro, -static_cast<double>(1e-7L - tenth_micro), false},  // exactly the tolerance
        {-14.0, -14.0 + 5e-8, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(values_agree(r.best, r.value), r.agrees) << r.best << " vs " << r.value;
}

}  // namespace
