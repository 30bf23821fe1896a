// Looking up answer points and claiming components.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "answer_check.h"
#include "segments.h"

namespace {

// Components: 1 = segments 1 and 3 (a corner at 4,0), 2 = segment 2,
// 3 = segment 4, a zero-length segment.
std::unique_ptr<SegmentTable> corner_table()
{
    auto table = std::make_unique<SegmentTable>();
    table->segment_count = 4;
    table->segments[1] = {0, 0, 4, 0, 0};
    table->segments[2] = {1, 2, 3, 5, 0};
    table->segments[3] = {4, 0, 4, 7, 0};
    table->segments[4] = {-9, -9, -9, -9, 0};
    number_components(*table);
    return table;
}

TEST(FindComponent, EndpointsOnly)
{
    auto table = corner_table();
    struct Row {
        int16_t x, y, component;
    };
    const Row rows[] = {
        {0, 0, 1},   {4, 0, 1},  {4, 7, 1},    // both segments of component 1
        {1, 2, 2},   {3, 5, 2},                // first and second endpoint
        {-9, -9, 3},                           // a zero-length segment's point
        {2, 0, -1},  {4, 3, -1},               // interior points name nothing
        {2, 1, -1},  {5, 3, -1},  {7, 4, -1},  // swapped coordinates
        {0, 4, -1},                            // first x with second y
    };
    for (const Row& r : rows)
        EXPECT_EQ(find_component(*table, r.x, r.y), r.component) << r.x << ", " << r.y;
}

TEST(FindComponent, NoSegments)
{
    SegmentTable table{};
    EXPECT_EQ(find_component(table, 0, 0), -1);
}

TEST(ClaimPoint, Sequences)
{
    struct Claim {
        int16_t x, y;
        PointVerdict verdict;
    };
    using V = PointVerdict;
    const std::vector<std::vector<Claim>> sequences = {
        {{0, 0, V::claimed}, {1, 2, V::claimed}, {-9, -9, V::claimed}},
        {{-9, -9, V::claimed}, {3, 5, V::claimed}, {4, 7, V::claimed}},  // any order
        {{0, 0, V::claimed}, {0, 0, V::repeated_component}},             // same point again
        {{4, 7, V::claimed}, {0, 0, V::repeated_component}},             // other segment, same component
        {{1, 2, V::claimed}, {3, 5, V::repeated_component}},             // other end, same segment
        {{2, 0, V::unknown_point}, {0, 0, V::claimed}},                  // unknown claims nothing
    };
    auto table = corner_table();
    for (size_t k = 0; k < sequences.size(); ++k) {
        SCOPED_TRACE(k);
        ClaimTable claims{};
        reset_claims(claims, table->component_count);
        for (const Claim& c : sequences[k])
            EXPECT_EQ(claim_point(*table, claims, c.x, c.y), c.verdict) << c.x << ", " << c.y;
    }
}

TEST(ClaimPoint, ResetMarksEveryComponentUnclaimed)
{
    ClaimTable claims{};
    reset_claims(claims, max_segments);
    for (int c = 1; c <= max_segments; ++c)
        EXPECT_TRUE(claims.unclaimed[c]) << c;
}

}  // namespace
