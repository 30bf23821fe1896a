// The stones checker's data: the Stone record and the program-wide tables.
//
// Contracts:
// - Every table is static and zero at program start; nothing is allocated.
// - Positions and stone numbers count from 1. Position 0 of `stones` is the
//   sentinel stone 0, filled by compute_optimum; the sorts never touch it.
// - Records move whole: all seven fields of a Stone travel together.
// - After load_stones, and again after compute_optimum, position i holds
//   stone number i. check_answer sorts by centre; from then on a stone is
//   found through its `number` field.
#pragma once
#include <cstdint>

// Stone: seven signed 32-bit fields, in this order.
struct Stone {
    int32_t number;
    int32_t centre;
    int32_t radius;
    int32_t gain;
    int32_t right_end;  // centre + radius
    int32_t left_end;   // centre - radius
    int32_t sort_key;   // the field being sorted by; stale between sorts
};

constexpr int32_t max_stones = 1000;

extern int32_t stone_count;
extern Stone stones[max_stones + 1];

// Stone numbers in ascending order of left_end / right_end at 1..N;
// position 0 stays 0, the sentinel's number.
extern int32_t by_left[max_stones + 1];
extern int32_t by_right[max_stones + 1];

extern int32_t inside_gain[max_stones + 1];  // by stone number 1..N
extern int32_t shared_gain[max_stones + 1];  // by by_left position 1..N
extern double best_value[max_stones + 1];    // by stone number 0..N
extern double optimum;

extern bool chosen[max_stones + 1];  // by stone number 1..N
extern double answer_value;
