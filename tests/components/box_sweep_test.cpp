// The sweep over the boxes: where it claims a table, its labels and count
// must be the plain steps', field for field; where it gives a table up, it
// must leave every label and the count as they were. Small random grids,
// where shared ends, collinear overlaps and points on segments are common;
// full tables of chains, pieces of lines with points on them, lattices and
// vertical pieces; short segments over the whole 16-bit range, where the
// cross products need more than 32 bits; and dense tables it must give up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "box_sweep.h"
#include "segment_shapes.h"
#include "segments.h"
#include "stepwise_numbering.h"

namespace {

// claimed_as_steps: whether the sweep claims the shape; where it does, its
// labels must be the steps'; where it does not, nothing may change.
bool claimed_as_steps(const Shape& shape, const std::string& name)
{
    auto swept = table_of(shape), steps = table_of(shape);
    for (size_t i = 1; i <= shape.size(); ++i)
        swept->segments[i].component = static_cast<int16_t>(-7 - static_cast<int>(i));
    swept->component_count = -3;
    const auto before = std::make_unique<SegmentTable>(*swept);
    if (!numbered_by_sweep(*swept)) {
        EXPECT_EQ(swept->component_count, -3) << name;
        for (size_t i = 1; i <= shape.size(); ++i)
            EXPECT_EQ(std::memcmp(&swept->segments[i], &before->segments[i], sizeof(Segment)), 0) << name << ": segment " << i;
        return false;
    }
    number_components_stepwise(*steps);
    EXPECT_EQ(swept->component_count, steps->component_count) << name;
    for (size_t i = 1; i <= shape.size(); ++i)
        EXPECT_EQ(std::memcmp(&swept->segments[i], &steps->segments[i], sizeof(Segment)), 0)
            << name << ": segment " << i << " in " << swept->segments[i].component << ", not " << steps->segments[i].component;
    return true;
}

TEST(BoxSweep, MatchesTheStepsOnSmallGrids)
{
    std::mt19937 rng(424242);
    int claimed = 0;
    const int sets = 6000;
    for (int set = 0; set < sets; ++set) {
        const int range = set % 3 == 0 ? 4 : set % 3 == 1 ? 12 : 300;
        Shape shape;
        const int n = static_cast<int>(rng() % 61);
        for (int i = 0; i < n; ++i) {
            Segment s = random_segment(rng, range);
            if (i > 0 && rng() % 2)
                on_line(rng, shape[rng() % i], s);
            shape.push_back(s);
        }
        claimed += claimed_as_steps(shape, "set " + std::to_string(set));
        if (HasFailure())
            return;
    }
    EXPECT_GT(claimed, sets / 2) << "the sweep must take most small tables, or this proves little";
}

// The sparse shapes at N = 1000, each of which the sweep must claim.
Shape chain(std::mt19937& rng)
{
    Shape shape;
    int x = -30000, y = 0;
    for (int i = 0; i < max_segments; ++i) {
        const int nx = x + 1 + static_cast<int>(rng() % 50), ny = y + static_cast<int>(rng() % 81) - 40;
        shape.push_back(seg(x, y, nx, ny));
        x = nx + (rng() % 50 == 0 ? 2 : 0), y = ny;
    }
    return shape;
}

// pieces: pieces of six lines, overlapping, end to end or a step apart,
// and every eighth a point, on its line or beside it.
Shape pieces(std::mt19937& rng)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i) {
        const int line = static_cast<int>(rng() % 6), a = static_cast<int>(rng() % 121) - 60, b = a + static_cast<int>(rng() % 9);
        const int dx = 1 + line % 3, dy = line / 3, off = 200 * line;
        if (i % 8 == 0)
            shape.push_back(seg(a * dx + off, a * dy + static_cast<int>(rng() % 2), a * dx + off, a * dy + static_cast<int>(rng() % 2)));
        else
            shape.push_back(seg(a * dx + off, a * dy, b * dx + off, b * dy));
    }
    return shape;
}

// lattice: short pieces, many vertical, in columns that share a left edge,
// touching their neighbours below now and then, at an end only.
Shape lattice(std::mt19937& rng)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i) {
        const int x = (i % 40) * 1000 - 20000, y = (i / 40) * 1000 - 20000;
        const int top = rng() % 4 == 0 ? 1000 : static_cast<int>(rng() % 900);
        shape.push_back(rng() % 3 == 0 ? seg(x, y, x, y + top) : seg(x, y, x + static_cast<int>(rng() % 900), y + top));
    }
    return shape;
}

// edges: short pieces over the whole 16-bit range, half of them with an end
// on another's line, some at the edges, where the differences need 17 bits,
// and every eighth a point.
Shape edges(std::mt19937& rng)
{
    Shape shape;
    for (int i = 0; i < max_segments; ++i) {
        auto coord = [&] { return rng() % 32 == 0 ? (rng() % 2 ? 32767 : -32768) : -32768 + static_cast<int>(rng() % 65536); };
        const int x = coord(), y = coord();
        auto end = [&](int v) { return std::clamp(v + static_cast<int>(rng() % 61) - 30, -32768, 32767); };
        Segment s = seg(x, y, x, y);
        if (i > 0 && rng() % 2)
            on_line(rng, shape[rng() % i], s);
        if (rng() % 8 != 0)
            s.x2 = low_16(end(s.x1)), s.y2 = low_16(end(s.y1));
        shape.push_back(s);
    }
    // One long diagonal across the range, which meets some of them.
    shape[static_cast<size_t>(rng() % max_segments)] = seg(-32768, -32768, 32767, 32767);
    return shape;
}

TEST(BoxSweep, ClaimsSparseFullTablesAsTheSteps)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 3; ++round) {
        const std::pair<std::string, Shape> shapes[] = {
            {"chain", chain(rng)}, {"pieces", pieces(rng)}, {"lattice", lattice(rng)}, {"edges", edges(rng)}};
        for (const auto& [name, shape] : shapes) {
            Shape shuffled = shape;
            std::shuffle(shuffled.begin(), shuffled.end(), rng);
            EXPECT_TRUE(claimed_as_steps(shuffled, name + ", round " + std::to_string(round))) << name;
            auto steps = table_of(shuffled);
            number_components_stepwise(*steps);
            EXPECT_LT(steps->component_count, max_segments * 19 / 20) << name << ": too few contacts to prove much";
        }
    }
}

TEST(BoxSweep, GivesUpDenseTablesUnchanged)
{
    std::mt19937 rng(5);
    Shape grid, random;
    for (int i = 0; i < max_segments / 2; ++i) {
        grid.push_back(seg(0, 2 * i, 1000, 2 * i));
        grid.push_back(seg(2 * i, 0, 2 * i, 1000));
    }
    for (int i = 0; i < max_segments; ++i)
        random.push_back(random_segment(rng, 12));
    EXPECT_FALSE(claimed_as_steps(grid, "grid"));
    EXPECT_FALSE(claimed_as_steps(random, "random"));
}

}  // namespace
