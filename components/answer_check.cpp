#include "answer_check.h"

#include <cstring>

namespace {

uint32_t key_of(int16_t x, int16_t y)
{
    return static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16 | static_cast<uint16_t>(y);
}

// slot_of: the slot where the search for a key starts (Fibonacci hashing of
// the point's 32 bits).
int slot_of(uint32_t key) { return static_cast<int>(key * 0x9E3779B1u >> 20); }
static_assert(AnswerCheck::slots == 1 << 12, "slot_of keeps the top 12 bits");

// find_slot: the slot that holds the key, or the empty slot where it goes.
int find_slot(const AnswerCheck& check, uint32_t key)
{
    int slot = slot_of(key);
    while (check.components[slot] != 0 && check.points[slot] != key)
        slot = (slot + 1) & (AnswerCheck::slots - 1);
    return slot;
}

// add_endpoint keeps the first component entered for a point; every segment with
// that endpoint lies in the same component.
void add_endpoint(AnswerCheck& check, int16_t x, int16_t y, int16_t component)
{
    const uint32_t key = key_of(x, y);
    const int slot = find_slot(check, key);
    if (check.components[slot] == 0)
        check.points[slot] = key, check.components[slot] = component;
}

}  // namespace

void start_answer(const SegmentTable& table, AnswerCheck& check)
{
    std::memset(check.components, 0, sizeof check.components);
    for (int16_t j = 1; j <= table.segment_count; ++j) {
        const Segment& s = table.segments[j];
        add_endpoint(check, s.x1, s.y1, s.component);
        add_endpoint(check, s.x2, s.y2, s.component);
    }
    for (int16_t c = 1; c <= table.component_count; ++c)
        check.unclaimed[c] = true;
}

int16_t find_component(const AnswerCheck& check, int16_t x, int16_t y)
{
    const int16_t component = check.components[find_slot(check, key_of(x, y))];
    return component != 0 ? component : -1;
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
