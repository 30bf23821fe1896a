// The reference solver against the checker: on many random inputs its points
// name every component exactly once, in process on the checker's own answer
// core and through the built programs.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "../support/task_tools.h"
#include "answer_check.h"
#include "component_points.h"
#include "segment_shapes.h"
#include "segments.h"

namespace {

// The numbering's property shapes: small grids (shared points, collinear
// overlaps), the whole 16-bit range, and full tables of short segments.
struct Shape {
    const char* name;
    int sets, max_n, range;
};

const Shape shapes[] = {
    {"grid of 9", 4000, 60, 4},
    {"grid of 25", 4000, 60, 12},
    {"whole range", 1000, 60, 32767},
    {"full tables", 20, 1000, 200},
};

TEST(SolverProperty, PointsNameEveryComponentOnce)
{
    std::mt19937 rng(5);
    auto table = std::make_unique<SegmentTable>();
    auto check = std::make_unique<AnswerCheck>();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        int joined = 0;
        for (int set = 0; set < shape.sets && !::testing::Test::HasFailure(); ++set) {
            table->segment_count = static_cast<int16_t>(shape.max_n == 1000 ? 1000 : rng() % (shape.max_n + 1));
            for (int i = 1; i <= table->segment_count; ++i)
                table->segments[i] = random_segment(rng, shape.range);
            number_components(*table);
            std::vector<Endpoint> points = component_points(*table);
            ASSERT_EQ(static_cast<int>(points.size()), table->component_count) << "set " << set;
            start_answer(*table, *check);
            for (Endpoint p : points)
                ASSERT_EQ(claim_point(*check, p.x, p.y), PointVerdict::claimed) << "set " << set;
            joined += table->component_count < table->segment_count;
        }
        EXPECT_GT(joined, shape.sets / 4) << "the sets must join segments to prove much";
    }
}

// Through the built programs, as a judge runs them: the generator's shapes up
// to the largest size, validated, solved, and checked.
TEST(SolverProperty, CheckerSaysKorrasOnGeneratedInputs)
{
    expect_generated_accepted("components",
                              {"tiny", "random", "wide", "collinear", "crossing", "chain", "apart", "extremes", "parallel", "wrap",
                               "general", "zigzag", "lines", "nearmiss"},
                              {0, 1, 2, 7, 60, 1000}, 4, "Korras\r\n");
}

TEST(SolverProperty, NoSegmentsPrintZero)
{
    Judged j = solve_and_check("components", "0\n");
    EXPECT_EQ(j.solver.out, "0\n");
    EXPECT_EQ(j.checker.out, "Korras\r\n");
}

}  // namespace
