#include "component_points.h"

// Components are numbered in the order of their lowest segment, so the
// first segment met with the next number names that component.
std::vector<Endpoint> component_points(const SegmentTable& table)
{
    std::vector<Endpoint> points;
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        const Segment& s = table.segments[i];
        if (s.component == static_cast<int16_t>(points.size() + 1))
            points.push_back({s.x1, s.y1});
    }
    return points;
}
