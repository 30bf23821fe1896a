// Looking up answer points and claiming components.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "answer_check.h"
#include "segments.h"

namespace {

// Components: 1 = segments 1 and 3 (a corner at 4,0), 2 = segment 2,
// 3 = segment 4, a zero-length segment.
std::unique_ptr<SegmentTable> corner_table()
{
    auto table = std::make_unique<SegmentTable>();
    // Segments are numbered from 1. Their last field is the component, left 0 here for
    // number_components to fill.
    table->segment_count = 4;
    table->segments[1] = {0, 0, 4, 0, 0};
    table->segments[2] = {1, 2, 3, 5, 0};
    table->segments[3] = {4, 0, 4, 7, 0};
    table->segments[4] = {-9, -9, -9, -9, 0};
    // The tests rely on numbers in order of each component's first segment: 1 and 3 meet at 4,0
    // and share number 1, so segment 2 gets 2 and segment 4 gets 3.
    number_components(*table);
    return table;
}

// Puts a new check through start_answer, so no claim carries over from another test. The table
// must be numbered already, as lookups are expected to return its component numbers.
std::unique_ptr<AnswerCheck> started(const SegmentTable& table)
{
    auto check = std::make_unique<AnswerCheck>();
    start_answer(table, *check);
    return check;
}

TEST(FindComponent, EndpointsOnly)
{
    auto table = corner_table();
    auto check = started(*table);
    struct Row {
        int16_t x, y, component;
    };
    const Row rows[] = {
        {0, 0, 1},   {4, 0, 1},  {4, 7, 1},    // both segments of component 1
        {1, 2, 2},   {3, 5, 2},                // first and second endpoint
        {-9, -9, 3},                           // a zero-length segment's point
        {2, 0, -1},  {4, 3, -1},               // interior points name nothing
        {2, 1, -1},  {5, 3, -1},  {7, 4, -1},  // swapped coordinates
        {0, 4, -1},  {-9, 9, -1}, {9, -9, -1}, // mixed coordinates and signs
    };
    for (const Row& r : rows)
        EXPECT_EQ(find_component(*check, r.x, r.y), r.component) << r.x << ", " << r.y;
}

TEST(FindComponent, NoSegments)
{
    // Value-initialised, the table has a count of 0 and zeroed segments, so a lookup that ignored
    // the count could wrongly find 0,0.
    SegmentTable table{};
    auto check = started(table);
    EXPECT_EQ(find_component(*check, 0, 0), -1);
    EXPECT_EQ(find_component(*check, -1, -1), -1);
}

// The lookup agrees with a scan for the first segment holding the point.
TEST(FindComponent, MatchesAScanOverRandomTables)
{
    // The fixed seed gives the same generator sequence on each run, so a failing set can be
    // reproduced.
    std::mt19937 rng(99);
    auto table = std::make_unique<SegmentTable>();
    auto check = std::make_unique<AnswerCheck>();
    for (int set = 0; set < 300; ++set) {
        // 0 to 79 segments over an 11 by 11 grid: the largest sets have 158 ends for 121 points,
        // so shared points are certain there. One table and one check serve all sets, so
        // start_answer must also drop what a larger earlier set left behind.
        table->segment_count = static_cast<int16_t>(rng() % 80);
        std::uniform_int_distribution<int> coord(-5, 5);
        for (int i = 1; i <= table->segment_count; ++i)
            table->segments[i] = {low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
        number_components(*table);
        start_answer(*table, *check);
        // Goes one step beyond the coordinates in use, so points that no segment can hold are
        // looked up too.
        for (int16_t x = -6; x <= 6; ++x)
            for (int16_t y = -6; y <= 6; ++y) {
                int16_t expected = -1;
                // Runs downwards so that the lowest-numbered match is written last and stands.
                for (int j = table->segment_count; j >= 1; --j) {
                    const Segment& s = table->segments[j];
                    if ((s.x1 == x && s.y1 == y) || (s.x2 == x && s.y2 == y))
                        expected = s.component;
                }
                ASSERT_EQ(find_component(*check, x, y), expected) << "set " << set << " at " << x << ", " << y;
            }
    }
}

// Full tables over the whole range, every endpoint distinct or shared at
// random: the lookup holds 2 * max_segments points and still tells each one
// and no other.
TEST(FindComponent, FullTablesOverTheWholeRange)
{
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> coord(-32768, 32767);
    auto table = std::make_unique<SegmentTable>();
    auto check = std::make_unique<AnswerCheck>();
    for (int set = 0; set < 20; ++set) {
        table->segment_count = max_segments;
        for (int i = 1; i <= max_segments; ++i) {
            Segment& s = table->segments[i];
            s = {low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
            // Only odd sets share ends, for about one segment in three. The partner's index lies
            // in 1..i - 1, so for i = 2 it is segment 1.
            if (i > 1 && set % 2 && rng() % 3 == 0) {  // an end shared with an earlier segment
                const Segment& t = table->segments[1 + rng() % (i - 1)];
                s.x1 = t.x2, s.y1 = t.y2;
            }
        }
        number_components(*table);
        start_answer(*table, *check);
        for (int i = 1; i <= max_segments; ++i) {
            const Segment& s = table->segments[i];
            ASSERT_EQ(find_component(*check, s.x1, s.y1), s.component) << "set " << set << ", segment " << i;
            ASSERT_EQ(find_component(*check, s.x2, s.y2), s.component) << "set " << set << ", segment " << i;
        }
        // Random points over the whole range nearly always miss every endpoint, so this mostly
        // tests the -1 answer.
        for (int k = 0; k < 2000; ++k) {
            const int16_t x = low_16(coord(rng)), y = low_16(coord(rng));
            int16_t expected = -1;
            // The last match wins here, not the first; segments holding the same endpoint belong
            // to one component, so the result is the same.
            for (int i = 1; i <= max_segments; ++i) {
                const Segment& s = table->segments[i];
                if ((s.x1 == x && s.y1 == y) || (s.x2 == x && s.y2 == y))
                    expected = s.component;
            }
            ASSERT_EQ(find_component(*check, x, y), expected) << "set " << set << " at " << x << ", " << y;
        }
    }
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
        // A new check for each sequence, since claims are kept in it; the table is built once and
        // shared.
        auto check = started(*table);
        for (const Claim& c : sequences[k])
            EXPECT_EQ(claim_point(*check, c.x, c.y), c.verdict) << c.x << ", " << c.y;
    }
}

TEST(ClaimPoint, StartMarksEveryComponentUnclaimed)
{
    auto table = std::make_unique<SegmentTable>();
    table->segment_count = max_segments;
    // Upright segments of length 1, three apart: segment 1 runs from 3,0 to 3,1 and segment 2 from
    // 6,0 to 6,1. None touch, so each is a component of its own.
    for (int i = 1; i <= max_segments; ++i)
        table->segments[i] = {low_16(3 * i), 0, low_16(3 * i), 1, 0};
    number_components(*table);
    auto check = started(*table);
    // Claims run from the highest index down, each through the segment's second endpoint.
    for (int i = max_segments; i >= 1; --i)
        EXPECT_EQ(claim_point(*check, low_16(3 * i), 1), PointVerdict::claimed) << i;
    // Segment 1 was claimed through 3,1, so its other end must now be refused.
    EXPECT_EQ(claim_point(*check, 3, 0), PointVerdict::repeated_component);
}

}  // namespace
