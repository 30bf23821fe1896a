// NumberLine, the stones picture's axis and a statement's broken plane: checked on random sets of
// intervals, from a few units to the whole 32-bit range, against what it
// promises: x within the width and never decreasing, one scale inside every
// cluster, a cut only where a stretch is long and would be wider than a cut,
// and the drawing as wide as the width allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "number_line.h"

namespace {

using Spans = std::vector<std::pair<int64_t, int64_t>>;

Spans random_spans(std::mt19937_64& random, int n, int64_t span, int64_t max_length)
{
    Spans v;
    for (int i = 0; i < n; ++i) {
        int64_t left = std::uniform_int_distribution<int64_t>(-span, span)(random);
        v.emplace_back(left, left + std::uniform_int_distribution<int64_t>(0, max_length)(random));
    }
    return v;
}

TEST(NumberLine, KeepsItsPromisesOnRandomIntervals)
{
    std::mt19937_64 random(19);
    const double width = 1000, cut = 60;
    for (int round = 0; round < 300; ++round) {
        int64_t span = round % 3 == 0 ? 20 : round % 3 == 1 ? 100000 : 2147483647;
        Spans spans = random_spans(random, 1 + round % 40, span, round % 2 ? 46340 * 2 : 5);
        NumberLine line(spans, width, cut);
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<int64_t> ends;
        for (auto [a, b] : spans)
            ends.push_back(a), ends.push_back(b);
        std::sort(ends.begin(), ends.end());
        for (size_t k = 0; k < ends.size(); ++k) {
            ASSERT_GE(line.x(ends[k]), 0);
            ASSERT_LE(line.x(ends[k]), width + 1e-6);
            if (k) {
                ASSERT_LE(line.x(ends[k - 1]), line.x(ends[k]));
            }
        }
        // One scale within every interval (each lies inside one cluster),
        // to within a millionth of a pixel.
        auto longest = *std::max_element(spans.begin(), spans.end(), [](auto p, auto q) {
            return p.second - p.first < q.second - q.first;
        });
        double scale = longest.second > longest.first ? (line.x(longest.second) - line.x(longest.first)) /
                                                            static_cast<double>(longest.second - longest.first)
                                                      : -1;
        for (auto [a, b] : spans) {
            if (scale > 0) {
                ASSERT_NEAR(line.x(b) - line.x(a), scale * static_cast<double>(b - a), 1e-6);
            }
        }
        for (const NumberLine::Cut& c : line.cuts()) {
            ASSERT_NEAR(c.x1 - c.x0, cut, 1e-9);
            ASSERT_GT(4 * (c.to - c.from), ends.back() - ends.front()) << "a short stretch cut";
            if (scale > 0) {
                ASSERT_GT(static_cast<double>(c.to - c.from) * scale, cut);
            }
        }
    }
}

TEST(NumberLine, AtAGivenScaleKeepsItAndTheCutsFromZero)
{
    std::mt19937_64 random(23);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Spans spans = random_spans(random, 1 + round % 30, round % 2 ? 30000 : 40, round % 3 ? 20 : 0);
        double width = 100 + round * 3, cut = 24;
        double scale = NumberLine::largest_scale(spans, width, cut);
        NumberLine fitted(spans, width, cut), line = NumberLine::at_scale(spans, scale * 0.5, cut);
        NumberLine full = NumberLine::at_scale(spans, scale, cut);
        EXPECT_LE(full.length(), width + 1e-6) << "the largest scale does not fit";
        // The same scale as the fitted line's, so the same cuts.
        ASSERT_EQ(full.cuts().size(), fitted.cuts().size());
        for (size_t k = 0; k < full.cuts().size(); ++k)
            EXPECT_EQ(full.cuts()[k].from, fitted.cuts()[k].from);
        int64_t lo = spans[0].first, hi = spans[0].second;
        for (auto [a, b] : spans)
            lo = std::min(lo, a), hi = std::max(hi, b);
        EXPECT_NEAR(line.x(lo), 0, 1e-9);
        EXPECT_NEAR(line.x(hi), line.length(), 1e-6);
        for (auto [a, b] : spans)
            ASSERT_NEAR(line.x(b) - line.x(a), scale * 0.5 * static_cast<double>(b - a), 1e-6);
        for (const NumberLine::Cut& c : line.cuts()) {
            ASSERT_NEAR(c.x1 - c.x0, cut, 1e-9);
            ASSERT_GT(static_cast<double>(c.to - c.from) * scale * 0.5, cut);
        }
    }
    // Nothing at all: a line of no length.
    EXPECT_EQ(NumberLine::at_scale({}, 3, 24).length(), 0);
}

TEST(NumberLine, FarClustersStayVisible)
{
    // Two stones of width 10 at the two ends of the 32-bit range.
    NumberLine line({{-2147483647, -2147483637}, {2147483637, 2147483647}}, 1000, 60);
    ASSERT_EQ(line.cuts().size(), 1u);
    EXPECT_NEAR(line.x(-2147483637) - line.x(-2147483647), 470, 1e-6);
    EXPECT_NEAR(line.x(2147483647) - line.x(2147483637), 470, 1e-6);
    EXPECT_NEAR(line.x(2147483647), 1000, 1e-6);
}

TEST(NumberLine, ShortStretchesAreNeverCut)
{
    // Gaps of 5 within a line 40 long keep the scale of the stones.
    NumberLine line({{-13, -11}, {-6, 10}, {11, 27}}, 1000, 60);
    EXPECT_TRUE(line.cuts().empty());
    EXPECT_NEAR(line.x(-6) - line.x(-11), 5 * 1000.0 / 40, 1e-6);
}

TEST(NumberLine, PointsAloneAreSpreadAndCentred)
{
    NumberLine line({{5, 5}, {9, 9}, {9, 9}}, 1000, 60);
    EXPECT_NEAR(line.x(9) - line.x(5), 60, 1e-6);
    EXPECT_NEAR(line.x(5) + line.x(9), 1000, 1e-6);
    NumberLine one({{7, 7}}, 1000, 60);
    EXPECT_NEAR(one.x(7), 500, 1e-6);
}

TEST(NumberLine, TicksAreRoundWithinAClusterAndKeepItsEnds)
{
    NumberLine line({{-7, 93}}, 1000, 60);
    std::vector<int64_t> ticks = line.ticks(90);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), -7);
    EXPECT_EQ(ticks.back(), 93);
    // 100 units over 1000 pixels: a step of 10, the first round tick above -7 is 0.
    EXPECT_EQ(std::vector<int64_t>(ticks.begin() + 1, ticks.end() - 1),
              (std::vector<int64_t>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

}  // namespace
