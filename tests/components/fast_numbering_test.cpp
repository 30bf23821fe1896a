// The fast numbering and its block touch test against the plain steps, bit
// for bit: every field of every entry and the component count, over random
// tables of the property tests' shapes, coordinate windows up to the edge of
// the narrow tables, and full tables of the benchmark's shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "block_mask.h"
#include "block_touch.h"
#include "segment_boxes.h"
#include "segment_shapes.h"
#include "segments.h"
#include "stepwise_numbering.h"

namespace {

// expect_same_as_steps holds the numbering, and the scan alone, which the
// sweep over the boxes spares on most small tables, to the plain steps.
void expect_same_as_steps(const Shape& shape, const std::string& name)
{
    auto steps = table_of(shape);
    number_components_stepwise(*steps);
    for (auto number : {number_components, number_by_scan}) {
        auto fast = table_of(shape);
        number(*fast);
        const std::string way = name + (number == number_by_scan ? ", by the scan" : "");
        ASSERT_EQ(fast->component_count, steps->component_count) << way;
        for (size_t i = 1; i <= shape.size(); ++i)
            ASSERT_EQ(std::memcmp(&fast->segments[i], &steps->segments[i], sizeof(Segment)), 0)
                << way << ": segment " << i << " in " << fast->segments[i].component << ", not "
                << steps->segments[i].component;
    }
}

// window_coord: a coordinate in [lo, lo + span], often at either edge, where
// the differences and cross products are largest.
int window_coord(std::mt19937& rng, int lo, int span)
{
    switch (rng() % 4) {
    case 0: return lo + static_cast<int>(rng() % 3);
    case 1: return lo + span - static_cast<int>(rng() % 3);
    default: return lo + static_cast<int>(rng() % (span + 1));
    }
}

// window_shape: n random segments in the square [lo, lo + span]^2, one in
// eight zero-length, half of them with an end on an earlier one's line.
Shape window_shape(std::mt19937& rng, int n, int lo, int span)
{
    Shape shape;
    for (int i = 0; i < n; ++i) {
        Segment s = seg(window_coord(rng, lo, span), window_coord(rng, lo, span), window_coord(rng, lo, span),
                        window_coord(rng, lo, span));
        if (rng() % 8 == 0)
            s.x2 = s.x1, s.y2 = s.y1;
        if (i > 0 && rng() % 2)
            on_line(rng, shape[rng() % i], s, lo, span);
        shape.push_back(s);
    }
    return shape;
}

// short_shape: n segments of at most `length` in x and y, anywhere in the
// square [lo, lo + span]^2, half of them with an end on an earlier one's
// line: a wide table whose pairs are mostly near.
Shape short_shape(std::mt19937& rng, int n, int lo, int span, int length)
{
    Shape shape;
    for (int i = 0; i < n; ++i) {
        int x = window_coord(rng, lo, span), y = window_coord(rng, lo, span);
        auto end = [&](int v) { return std::clamp(v + static_cast<int>(rng() % (2 * length + 1)) - length, lo, lo + span); };
        Segment s = seg(x, y, end(x), end(y));
        if (i > 0 && rng() % 2)
            on_line(rng, shape[rng() % i], s, lo, span);
        shape.push_back(s);
    }
    return shape;
}

TEST(FastNumbering, MatchesTheStepsOnSmallGrids)
{
    // The numbering property test's shape: many collinear and shared points.
    std::mt19937 rng(20240611);
    for (int set = 0; set < 10000; ++set) {
        int range = set % 2 ? 4 : 12;
        expect_same_as_steps(window_shape(rng, static_cast<int>(rng() % 61), -range, 2 * range), "set " + std::to_string(set));
        if (HasFatalFailure())
            return;
    }
}

TEST(FastNumbering, MatchesTheStepsInWindowsUpToTheWholeRange)
{
    // Spans of 32767 are the widest tables the block test takes; 32768 and
    // wider go through segments_touch itself.
    std::mt19937 rng(5);
    const int spans[] = {1000, 32766, 32767, 32768, 40000, 65535};
    for (int set = 0; set < 6000; ++set) {
        int span = spans[set % 6];
        int lo = -32768 + static_cast<int>(rng() % (65536 - span));
        int n = static_cast<int>(rng() % 61);
        expect_same_as_steps(set % 12 < 6 ? window_shape(rng, n, lo, span) : short_shape(rng, n, lo, span, 1 + static_cast<int>(rng() % 20000)),
                             "span " + std::to_string(span) + " from " + std::to_string(lo));
        if (HasFatalFailure())
            return;
    }
}

// The shapes of bench/components/make_inputs.sh, and more, at N = 1000.
Shape chain()
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i)
        shape.push_back(seg(i, i % 2, i + 1, (i + 1) % 2));
    return shape;
}

Shape apart()
{
    Shape shape;
    for (int i = 1; i <= max_segments; ++i)
        shape.push_back(seg(30 * i, i % 7, 30 * i + 20, i % 7 + 10));
    return shape;
}

Shape grid()
{
    Shape shape;
    for (int i = 0; i < max_segments / 2; ++i)
        shape.push_back(seg(0, 2 * i, 1000, 2 * i));
    for (int i = 0; i < max_segments / 2; ++i)
        shape.push_back(seg(2 * i, 0, 2 * i, 1000));
    return shape;
}

// parallel: diagonals whose boxes all overlap, `gap` apart, from the corner
// (lo, lo), each `length` long in x and y: no two touch.
Shape parallel(int lo, int gap, int length)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i)
        shape.push_back(seg(lo + gap * i, lo, lo + gap * i + length, lo + length));
    return shape;
}

// fan: segments from the bottom edge to the left edge whose lines all meet
// inside the box, every other one cut short so that pairs just miss.
Shape fan(int lo, int size)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i) {
        int a = lo + 1 + i * (size - 1) / max_segments, b = lo + size - i * (size - 1) / max_segments;
        shape.push_back(i % 2 ? seg(a, lo, lo, b) : seg(a, lo, (a + lo) / 2, (lo + b) / 2));
    }
    return shape;
}

// on_one_line: pieces of one line with gaps and zero-length points.
Shape on_one_line(std::mt19937& rng, int lo, int span)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i) {
        int a = static_cast<int>(rng() % (span / 3 + 1)), b = rng() % 4 ? a + static_cast<int>(rng() % 40) : a;
        b = std::min(b, span / 3);
        shape.push_back(seg(lo + 3 * a, lo + a, lo + 3 * b, lo + b));
    }
    return shape;
}

// mesh: long horizontal and vertical segments through the middle, and one
// in ten short, away from them: the boxes' order by left edge leaves every
// block nearly as large as the table, and the numbering takes the Z order.
Shape mesh(std::mt19937& rng, int lo, int scale)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i) {
        const int k = lo + scale * static_cast<int>(rng() % 401), from = lo + scale * static_cast<int>(rng() % 201),
                  to = lo + scale * (200 + static_cast<int>(rng() % 201));
        shape.push_back(i % 2 ? seg(from, k, to, k) : seg(k, from, k, to));
        if (rng() % 10 == 0)
            shape.back() = seg(k + 3, lo + 500 * scale + i, k + 4, lo + 500 * scale + i);
    }
    return shape;
}

// two_meshes: two meshes side by side, their segments taken in turn, so
// that the components of each are numbered while the other's lie
// unlabelled among them in the Z order.
Shape two_meshes(std::mt19937& rng)
{
    const Shape left = mesh(rng, -3000, 5), right = mesh(rng, 600, 5);
    Shape shape;
    for (int i = 0; i < max_segments; ++i)
        shape.push_back(i % 2 ? left[i] : right[i]);
    return shape;
}

Shape short_segments(std::mt19937& rng)
{
    Shape shape;
    std::uniform_int_distribution<int> coord(-200, 200), step(-12, 12);
    for (int i = 0; i < max_segments; ++i) {
        int x = coord(rng), y = coord(rng);
        shape.push_back(seg(x, y, x + step(rng), y + step(rng)));
    }
    return shape;
}

TEST(FastNumbering, MatchesTheStepsOnFullTables)
{
    std::mt19937 rng(12);
    const std::pair<std::string, Shape> shapes[] = {
        {"chain", chain()},
        {"apart", apart()},
        {"grid", grid()},
        {"parallel", parallel(1, 1, 1000)},
        {"parallel at the low edge", parallel(-32768, 16, 32767 - 16 * 999)},
        {"parallel, wide", parallel(-32768, 16, 40000)},
        {"fan", fan(-100, 2000)},
        {"fan over the narrow range", fan(-32768, 32767)},
        {"fan, wide", fan(-32768, 65535)},
        {"one line", on_one_line(rng, -2000, 4000)},
        {"one line over the narrow range", on_one_line(rng, -32768, 32767)},
        {"short segments", short_segments(rng)},
        {"mesh", mesh(rng, -2000, 10)},
        {"mesh over the whole range", mesh(rng, -32768, 60)},
        {"two meshes", two_meshes(rng)},
        {"window", window_shape(rng, max_segments, -500, 1000)},
        {"narrow window", window_shape(rng, max_segments, 0, 32767)},
        {"wide window", window_shape(rng, max_segments, -32768, 65535)},
        {"short segments over the whole range", short_shape(rng, max_segments, -32768, 65535, 3000)},
        {"long segments over the whole range", short_shape(rng, max_segments, -32768, 65535, 20000)},
    };
    for (const auto& [name, shape] : shapes) {
        expect_same_as_steps(shape, name);
        // In other orders, so that other segments head the components.
        for (int round = 0; round < 3; ++round) {
            Shape shuffled = shape;
            std::shuffle(shuffled.begin(), shuffled.end(), rng);
            for (Segment& s : shuffled)
                if (rng() % 2)
                    s = {s.x2, s.y2, s.x1, s.y1, 0};
            expect_same_as_steps(shuffled, name + ", shuffled " + std::to_string(round));
        }
    }
}

// near: whether s and t lie within a span of 32767 on each axis.
bool near(const Segment& s, const Segment& t)
{
    auto span = [](std::initializer_list<int16_t> v) { return std::max(v) - std::min(v); };
    return span({s.x1, s.x2, t.x1, t.x2}) <= 32767 && span({s.y1, s.y2, t.y1, t.y2}) <= 32767;
}

// The block test itself: for every probe and every position, the near bit
// is the pair's span, and for near pairs the bit is exactly segments_touch;
// the hits of a block are segments_touch for near and far pairs alike.
TEST(BlockTouch, BitsAreTheTouchTest)
{
    std::mt19937 rng(77);
    for (int set = 0; set < 600; ++set) {
        int span = set % 3 == 0 ? 24 : set % 3 == 1 ? 32767 : 65535;
        int n = 1 + static_cast<int>(rng() % 100), lo = -32768 + static_cast<int>(rng() % (65536 - span));
        Shape shape = set % 2 ? window_shape(rng, n, lo, span) : short_shape(rng, n, lo, span, 20000);
        auto table = table_of(shape);
        open_boxes(*table);
        const SegmentBoxes& b = table->boxes;
        ASSERT_TRUE(b.narrow || span > 32767) << "set " << set;
        const int placed = b.placed;
        for (int p = 0; p < placed; ++p) {
            const Probe probe = probe_at(b, p);
            const Segment& s = table->segments[b.segment[p]];
            for (int p0 = 0; p0 < b.used_blocks * SegmentBoxes::block; p0 += block_lanes) {
                const unsigned open = open_bits(b, p0), close = near_bits(b, probe, p0, open);
                const unsigned bits = end_bits(b, probe, p0, line_bits(b, probe, p0, box_bits(b, probe, p0, close)));
                for (int k = 0; k < block_lanes && p0 + k < placed; ++k) {
                    const Segment& t = table->segments[b.segment[p0 + k]];
                    ASSERT_EQ((close >> k & 1) != 0, near(s, t)) << "set " << set << ", positions " << p << " and " << p0 + k;
                    if (close >> k & 1) {
                        ASSERT_EQ((bits >> k & 1) != 0, segments_touch(s, t)) << "set " << set << ", positions " << p << " and " << p0 + k;
                    }
                }
                ASSERT_EQ(open >> std::min(block_lanes, std::max(0, placed - p0)), 0u) << "padding is never open";
            }
            // A whole block's hits, far pairs in doubles among them, are the
            // touch test for every pair; the block touches when one is set.
            // So in either order of the steps.
            for (const bool box_first : {false, true}) {
                table->boxes.box_first = box_first;
                const std::string way = box_first ? ", the box steps first" : ", the line step first";
                for (int p0 = 0; p0 < placed; p0 += SegmentBoxes::block) {
                    const unsigned hits = block_hits(b, probe, p0).touch;
                    ASSERT_EQ(block_touches(b, probe, p0), hits != 0) << "set " << set << ", positions " << p << " and block " << p0 << way;
                    for (int k = 0; k < SegmentBoxes::block; ++k) {
                        const bool touch = p0 + k < placed && segments_touch(s, table->segments[b.segment[p0 + k]]);
                        ASSERT_EQ((hits >> k & 1) != 0, touch) << "set " << set << ", positions " << p << " and " << p0 + k << way;
                    }
                }
            }
        }
    }
}

// The block mask: after any labelling, a block's bit is set exactly when
// the box around its unlabelled segments meets the probe's, and so always
// when one of their boxes does; for a block past the last, never.
TEST(BlockMask, BitsAreTheBlocksWhoseOpenBoxesMeetTheProbe)
{
    std::mt19937 rng(91);
    for (int set = 0; set < 300; ++set) {
        const int n = 1 + static_cast<int>(rng() % max_segments);
        const int span = set % 3 == 0 ? 60 : set % 3 == 1 ? 4000 : 65535;
        auto table = table_of(short_shape(rng, n, -32768 + static_cast<int>(rng() % (65536 - span)), span, 1 + static_cast<int>(rng() % 2000)));
        open_boxes(*table);
        SegmentBoxes& b = table->boxes;
        const int placed = b.placed;  // the points are not placed
        ASSERT_EQ(b.stale_blocks, 0u) << "set " << set << ": open_boxes finds every block's box";
        const unsigned share = rng() % 4;  // labelled: none, a quarter, a half, three quarters
        for (int p = 0; p < placed; ++p)
            if (rng() % 4 < share)
                b.label[p] = 1, b.stale_blocks |= uint64_t{1} << (p / SegmentBoxes::block);
        refresh_open_boxes(b);
        for (int q = 0; q < placed; q += 1 + static_cast<int>(rng() % 7)) {
            const uint64_t mask = candidate_blocks(b, b.lo_x[q], b.hi_x[q], b.lo_y[q], b.hi_y[q]);
            for (int blk = 0; blk < SegmentBoxes::mask_blocks; ++blk) {
                bool meets = false;
                int lo_x = INT16_MAX, hi_x = INT16_MIN, lo_y = INT16_MAX, hi_y = INT16_MIN;
                for (int p = blk * SegmentBoxes::block; p < std::min(placed, (blk + 1) * SegmentBoxes::block); ++p) {
                    if (b.label[p] >= 0)
                        continue;
                    meets |= b.lo_x[p] <= b.hi_x[q] && b.lo_x[q] <= b.hi_x[p] && b.lo_y[p] <= b.hi_y[q] && b.lo_y[q] <= b.hi_y[p];
                    lo_x = std::min<int>(lo_x, b.lo_x[p]), hi_x = std::max<int>(hi_x, b.hi_x[p]);
                    lo_y = std::min<int>(lo_y, b.lo_y[p]), hi_y = std::max<int>(hi_y, b.hi_y[p]);
                }
                // Past the used blocks, never, even for a probe across the whole range.
                const bool box_meets = blk < b.used_blocks && lo_x <= b.hi_x[q] && b.lo_x[q] <= hi_x && lo_y <= b.hi_y[q] && b.lo_y[q] <= hi_y;
                ASSERT_EQ((mask >> blk & 1) != 0, box_meets) << "set " << set << ", probe " << q << ", block " << blk;
                ASSERT_TRUE(box_meets || !meets) << "set " << set << ", probe " << q << ", block " << blk;
            }
        }
    }
}

}  // namespace
