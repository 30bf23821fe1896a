#include "answer_check.h"

#include <algorithm>

namespace {

uint64_t key_of(int16_t x, int16_t y)
{
    return static_cast<uint64_t>(static_cast<uint16_t>(x)) << 32 | static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16;
}

uint64_t entry_of(int16_t x, int16_t y, int16_t component) { return key_of(x, y) | static_cast<uint16_t>(component); }

}  // namespace

void start_answer(const SegmentTable& table, AnswerCheck& check)
{
    int16_t count = 0;
    for (int16_t j = 1; j <= table.segment_count; ++j) {
        const Segment& s = table.segments[j];
        check.endpoints[count++] = entry_of(s.x1, s.y1, s.component);
        check.endpoints[count++] = entry_of(s.x2, s.y2, s.component);
    }
    check.endpoint_count = count;
    std::sort(check.endpoints, check.endpoints + count);
    for (int16_t c = 1; c <= table.component_count; ++c)
        check.unclaimed[c] = true;
}

int16_t find_component(const AnswerCheck& check, int16_t x, int16_t y)
{
    // The first entry at or after the point with component bits 0.
    const uint64_t* end = check.endpoints + check.endpoint_count;
    const uint64_t key = key_of(x, y);
    const uint64_t* found = std::lower_bound(check.endpoints, end, key);
    return found != end && (*found & ~uint64_t{0xFFFF}) == key ? static_cast<int16_t>(*found & 0xFFFF) : -1;
}

PointVerdict claim_point(AnswerCheck& check, int16_t x, int16_t y)
{
    int16_t c = find_component(check, x, y);
    if (c < 0)
        return PointVerdict::unknown_point;
    if (!check.unclaimed[c])
        return PointVerdict::repeated_component;
    check.unclaimed[c] = false;
    return PointVerdict::claimed;
}
