#include "answer_check.h"

#include <cstring>

namespace {

constexpr uint64_t slot_used = uint64_t{1} << 48;

uint64_t key_of(int16_t x, int16_t y)
{
    return slot_used | static_cast<uint64_t>(static_cast<uint16_t>(x)) << 32 | static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16;
}

// slot_of: the slot where the search for a key starts (Fibonacci hashing of
// the point's 32 bits).
int slot_of(uint64_t key)
{
    return static_cast<int>(static_cast<uint32_t>(key >> 16) * 0x9E3779B1u >> 20);
}
static_assert(AnswerCheck::slots == 1 << 12, "slot_of keeps the top 12 bits");

// find_slot: the slot that holds the key, or the empty slot where it goes.
int find_slot(const AnswerCheck& check, uint64_t key)
{
    int slot = slot_of(key);
    while (check.endpoints[slot] != 0 && (check.endpoints[slot] & ~uint64_t{0xFFFF}) != key)
        slot = (slot + 1) & (AnswerCheck::slots - 1);
    return slot;
}

// add_endpoint keeps the first component entered for a point; every segment with
// that endpoint lies in the same component.
void add_endpoint(AnswerCheck& check, int16_t x, int16_t y, int16_t component)
{
    const uint64_t key = key_of(x, y);
    uint64_t& entry = check.endpoints[find_slot(check, key)];
    if (entry == 0)
        entry = key | static_cast<uint16_t>(component);
}

}  // namespace

void start_answer(const SegmentTable& table, AnswerCheck& check)
{
    std::memset(check.endpoints, 0, sizeof check.endpoints);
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
    const uint64_t entry = check.endpoints[find_slot(check, key_of(x, y))];
    return entry != 0 ? static_cast<int16_t>(entry & 0xFFFF) : -1;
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
