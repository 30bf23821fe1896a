// The answer a judge accepts: one endpoint of every component.
#pragma once
#include <cstdint>
#include <vector>

#include "segments.h"

struct Endpoint {
    int16_t x, y;
};

// component_points expects a numbered table (number_components) and gives,
// for components 1..component_count in order, the first endpoint of the
// component's lowest-numbered segment.
std::vector<Endpoint> component_points(const SegmentTable& table);
