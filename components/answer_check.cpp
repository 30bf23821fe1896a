#include "answer_check.h"

#include <algorithm>

namespace {

uint32_t key_of(int16_t x, int16_t y)
{
    return static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16 | static_cast<uint16_t>(y);
}

bool key_below(const Endpoint& a, const Endpoint& b) { return a.key < b.key; }

}  // namespace

void start_answer(const SegmentTable& table, AnswerCheck& check)
{
    int16_t count = 0;
    for (int16_t j = 1; j <= table.segment_count; ++j) {
        const Segment& s = table.segments[j];
        check.endpoints[count++] = {key_of(s.x1, s.y1), s.component};
        check.endpoints[count++] = {key_of(s.x2, s.y2), s.component};
    }
    check.endpoint_count = count;
    std::sort(check.endpoints, check.endpoints + count, key_below);
    for (int16_t c = 1; c <= table.component_count; ++c)
        check.unclaimed[c] = true;
}

int16_t find_component(const AnswerCheck& check, int16_t x, int16_t y)
{
    const Endpoint* end = check.endpoints + check.endpoint_count;
    const Endpoint wanted{key_of(x, y), 0};
    const Endpoint* found = std::lower_bound(check.endpoints, end, wanted, key_below);
    return found != end && found->key == wanted.key ? found->component : -1;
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
