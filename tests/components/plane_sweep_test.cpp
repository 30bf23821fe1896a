// The plane-sweep shortcut of the numbering: on a table of its shape (two
// segments or more, none vertical, every pair of boxes meeting) it must
// claim exactly the tables whose segments are pairwise apart by the touch
// test itself, refuse every other table, and the numbering through it must
// give the plain steps' labels. Fans whose boxes all meet, with ends at
// shared x, shared or one step apart, on another segment's line, at the
// 16-bit edges; dense small grids where every degenerate pair comes up;
// and pairs that become neighbours only after the sweep lets go of the
// segments between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plane_sweep.h"
#include "segment_shapes.h"
#include "segments.h"
#include "stepwise_numbering.h"

namespace {

bool boxes_meet(const Segment& s, const Segment& t)
{
    return ranges_overlap(s.x1, s.x2, t.x1, t.x2) && ranges_overlap(s.y1, s.y2, t.y1, t.y2);
}

// The shape the sweep takes, by its definition, pair by pair.
bool of_the_shape(const Shape& shape)
{
    if (shape.size() < 2)
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i].x1 == shape[i].x2)
            return false;
        for (size_t j = i + 1; j < shape.size(); ++j)
            if (!boxes_meet(shape[i], shape[j]))
                return false;
    }
    return true;
}

bool pairwise_apart(const Shape& shape)
{
    for (size_t i = 0; i < shape.size(); ++i)
        for (size_t j = i + 1; j < shape.size(); ++j)
            if (segments_touch(shape[i], shape[j]))
                return false;
    return true;
}

struct Tally {
    int claimed = 0, touching = 0, other_shape = 0;
};

// expect_exact: the sweep's answer is the definition's, and the numbering
// gives the steps' labels, bit for bit.
void expect_exact(const Shape& shape, const std::string& name, Tally& tally)
{
    auto swept = table_of(shape);
    const bool claimed = swept_apart(*swept);
    const bool shaped = of_the_shape(shape), apart = pairwise_apart(shape);
    ASSERT_EQ(claimed, shaped && apart) << name << (shaped ? ", of the shape" : ", not of the shape")
                                        << (apart ? ", apart" : ", touching");
    ++(claimed ? tally.claimed : shaped ? tally.touching : tally.other_shape);
    auto fast = table_of(shape), steps = table_of(shape);
    number_components(*fast);
    number_components_stepwise(*steps);
    ASSERT_EQ(fast->component_count, steps->component_count) << name;
    for (size_t i = 1; i <= shape.size(); ++i)
        ASSERT_EQ(std::memcmp(&fast->segments[i], &steps->segments[i], sizeof(Segment)), 0) << name << ": segment " << i;
}

struct Fan {
    int n, reach;  // segments; coordinates within +-reach of the centre
    int centre;    // at the 16-bit edges the fan is pushed against them
};

// fan: segments across the line x = centre, from left ends near
// centre - reach to right ends near centre + reach, their left ys and right
// ys each drawn in order on either side of y = centre, so that every box
// holds the centre. The ends' x vary by none, one step, a little or all
// the reach (sweeps with one x a side, or many; crossings where ys lie
// close); the ys come from few values half the time (shared ends), else
// one from each of n equal steps. Then
// one in two fans has one end moved onto another segment's line, one step
// off, onto another's end, or one segment made vertical.
Shape fan(std::mt19937& rng, const Fan& f)
{
    auto draw = [&](int lo, int hi, bool few) {
        const int span = hi - lo;
        return few ? lo + static_cast<int>(rng() % 4) * span / 3 : lo + static_cast<int>(rng() % static_cast<unsigned>(span + 1));
    };
    const bool few = rng() % 2;
    const int jitters[] = {0, 1, f.reach / 64, f.reach - 1};
    const int jitter = jitters[rng() % 4];
    const int spacing = f.reach / f.n;
    auto step_y = [&](int lo, int k) { return lo + k * spacing + static_cast<int>(rng() % static_cast<unsigned>(spacing)); };
    std::vector<int> lows(static_cast<size_t>(f.n)), highs(static_cast<size_t>(f.n));
    for (int k = 0; k < f.n; ++k)
        lows[k] = few ? draw(-f.reach, 0, true) : step_y(-f.reach, k), highs[k] = few ? draw(0, f.reach, true) : step_y(0, k);
    std::sort(lows.begin(), lows.end());
    std::sort(highs.begin(), highs.end());
    Shape shape;
    const int c = f.centre;
    for (int k = 0; k < f.n; ++k) {
        const int left = c - f.reach + draw(0, jitter, false), right = c + f.reach - draw(0, jitter, false);
        shape.push_back(rng() % 2 ? seg(left, c + lows[k], right, c + highs[k]) : seg(right, c + highs[k], left, c + lows[k]));
    }
    std::shuffle(shape.begin(), shape.end(), rng);
    Segment& odd = shape[rng() % shape.size()];
    const Segment& other = shape[rng() % shape.size()];
    switch (rng() % 8) {
    case 0: on_line(rng, other, odd, c - f.reach, 2 * f.reach); break;
    case 1: odd.x1 = other.x2, odd.y1 = other.y2; break;
    case 2: odd.y2 = low_16(odd.y2 + (rng() % 2 ? 1 : -1)); break;
    case 3: odd.x2 = odd.x1; break;
    default: break;
    }
    return shape;
}

TEST(PlaneSweep, FansAreClaimedExactlyWhenApart)
{
    std::mt19937 rng(2612);
    const Fan fans[] = {{2, 4, 0}, {3, 6, 0}, {5, 8, 0}, {8, 30, 0}, {40, 2000, 0}, {200, 30000, 0}, {1000, 32000, 0},
                        {6, 16383, 16384}, {12, 16384, -16384}, {60, 16383, 16384}, {1000, 16384, -16384}};
    for (const Fan& f : fans) {
        Tally tally;
        for (int round = 0; round < (f.n >= 200 ? 30 : 3000); ++round) {
            expect_exact(fan(rng, f), "fan of " + std::to_string(f.n) + ", round " + std::to_string(round), tally);
            if (HasFatalFailure())
                return;
        }
        // Each way must come up, or the rounds tested one of them only.
        EXPECT_GT(tally.claimed, 0) << "fans of " << f.n;
        EXPECT_GT(tally.touching, 0) << "fans of " << f.n;
        EXPECT_GT(tally.other_shape, 0) << "fans of " << f.n;
    }
}

TEST(PlaneSweep, SmallGridsAreClaimedExactlyWhenApart)
{
    // Every coordinate in a few values: collinear pieces, shared ends,
    // points, vertical segments and equal x in every combination.
    std::mt19937 rng(26);
    for (int range : {1, 2, 3, 6}) {
        Tally tally;
        for (int round = 0; round < 20000; ++round) {
            Shape shape;
            const int n = 2 + static_cast<int>(rng() % 5);
            for (int k = 0; k < n; ++k)
                shape.push_back(random_segment(rng, range));
            expect_exact(shape, "grid of " + std::to_string(range) + ", round " + std::to_string(round), tally);
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(tally.claimed, 0) << "grids of " << range;
        EXPECT_GT(tally.touching, 0) << "grids of " << range;
    }
}

TEST(PlaneSweep, CasesOfThePairsThatMeetLate)
{
    struct Case {
        const char* what;
        Shape shape;
    };
    const Case cases[] = {
        // Bottom and top cross right of the common line, once the middle
        // one has ended; mirrored, left of it.
        {"crossing after a segment between them ends", {seg(0, 0, 40, 6), seg(0, 4, 8, 3), seg(0, 8, 40, 0)}},
        {"crossing before a segment between them starts", {seg(0, 0, -40, 6), seg(0, 4, -8, 3), seg(0, 8, -40, 0)}},
        {"two between them ending at one x",
         {seg(0, 0, 40, 6), seg(0, 4, 8, 3), seg(0, 5, 8, 4), seg(0, 8, 40, 0)}},
        {"the same, apart", {seg(0, 0, 40, 6), seg(0, 4, 8, 3), seg(0, 5, 8, 4), seg(0, 8, 40, 7)}},
        {"touching the line's first point", {seg(-5, 0, 0, 0), seg(0, 0, 10, 5)}},
        {"one's end on another's inside", {seg(-4, 0, 4, 0), seg(0, 0, 4, 3)}},
        {"crossing at the common line", {seg(-2, -2, 2, 2), seg(-2, 2, 2, -2)}},
        {"overlapping collinear pieces", {seg(0, 0, 4, 2), seg(2, 1, 6, 3)}},
        {"a fan, apart", {seg(-3000, 1, 3000, 2002), seg(-3000, 2, 3000, 2004), seg(-3000, 3, 3000, 2006)}},
        // Both cross the common line x = 0 at y within 2^-16 of each other,
        // one key of the row's sort, and cross each other half a step
        // left of it; keys of apart segments always differ (plane_sweep.cpp).
        {"one key at the common line", {seg(-32768, 0, 32767, 1), seg(-32767, 0, 32766, 1), seg(0, 1, 1, 1)}},
        {"keys a step apart at the common line, apart", {seg(-32768, 0, 32767, 1), seg(-32768, 1, 32767, 2), seg(0, 1, 1, 1)}},
        {"the longest segments, apart", {seg(-32768, -32768, 32767, 32766), seg(-32768, -32767, 32767, 32767)}},
        {"the longest segments, crossing", {seg(-32768, -32768, 32767, 32767), seg(-32768, 32767, 32767, -32768)}},
    };
    Tally tally;
    for (const Case& c : cases) {
        expect_exact(c.shape, c.what, tally);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(tally.claimed, 2);
    EXPECT_GT(tally.touching, 5);
}

}  // namespace
