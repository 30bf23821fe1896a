// components_solve < INPUT > ANSWER: the reference solution of the
// components task.
//
// Reads N and the N segments "x1 y1 x2 y2", numbers the components with the
// checker's own core, and prints their count on the first line, then one
// line "x y" per component: the first endpoint of its lowest-numbered
// segment, components in the order of their numbers. Input outside the
// validator's limits (N 0..1000, coordinates -32768..32767) is refused on
// standard error with exit code 1.
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "binary_stdio.h"
#include "component_points.h"
#include "segments.h"

namespace {

bool read_coordinate(std::istream& in, int16_t& out)
{
    int64_t v;
    if (!(in >> v) || v < INT16_MIN || v > INT16_MAX)
        return false;
    out = static_cast<int16_t>(v);
    return true;
}

bool load(std::istream& in, SegmentTable& table)
{
    int64_t n;
    if (!(in >> n) || n < 0 || n > max_segments)
        return false;
    table.segment_count = static_cast<int16_t>(n);
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        Segment& s = table.segments[i];
        if (!read_coordinate(in, s.x1) || !read_coordinate(in, s.y1) || !read_coordinate(in, s.x2) ||
            !read_coordinate(in, s.y2))
            return false;
    }
    return true;
}

std::string answer(const SegmentTable& table)
{
    std::string text = std::to_string(table.component_count) + "\n";
    for (Endpoint p : component_points(table))
        text += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    return text;
}

}  // namespace

int main()
{
    binary_stdio();
    std::ios::sync_with_stdio(false);
    auto table = std::make_unique<SegmentTable>();
    if (!load(std::cin, *table)) {
        std::cerr << "components_solve: the input is not N (0..1000) and N segments of coordinates -32768..32767\n";
        return 1;
    }
    number_components(*table);
    std::cout << answer(*table);
    return std::cout.flush() ? 0 : 1;
}
