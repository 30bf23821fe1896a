// Checking the points of an answer against the numbered components.
//
// Contracts:
// - A point names a component only when it equals an endpoint of one of its
//   segments; a point inside a segment names nothing.
// - An AnswerCheck is a fixed table: one flag per component, indexed from 1
//   like the components, and every endpoint of the table it was started on,
//   in a hash table for lookup. Nothing allocates.
#pragma once
#include <cstdint>

#include "segments.h"

struct AnswerCheck {
    bool unclaimed[max_segments + 1];  // true while no answer point names the component
    // One entry per distinct endpoint, open addressing with linear probing:
    // x and y in the high and low half of the point, and the component, 0 in
    // an empty slot; only the components are cleared before a table is
    // indexed. Over half the slots stay empty, so a search ends after a few
    // steps on any table a jury writes, and after at most 2 * max_segments
    // on any table at all.
    static constexpr int slots = 4096;
    static_assert(slots > 4 * max_segments && (slots & (slots - 1)) == 0, "a power of two, at most half full");
    uint32_t points[slots];
    int16_t components[slots];
};

enum class PointVerdict { claimed, unknown_point, repeated_component };

// start_answer indexes the endpoints of the numbered table and marks its
// components 1..component_count unclaimed.
void start_answer(const SegmentTable& table, AnswerCheck& check);

// find_component: the component of a segment with (x, y) as an endpoint, or
// -1 when the point is no endpoint at all. All segments sharing an endpoint
// touch there, so it does not matter which one is found.
int16_t find_component(const AnswerCheck& check, int16_t x, int16_t y);

// claim_point claims the component that (x, y) names. It changes nothing
// when the point is no endpoint or its component was claimed before.
PointVerdict claim_point(AnswerCheck& check, int16_t x, int16_t y);
