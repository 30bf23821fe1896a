// The best value any selection of stones can reach, from the input alone.
//
// A chain is a sequence of stones with strictly increasing centre in which
// no stone lies within another. Its value is the sum of the gains of every
// stone lying within at least one chain stone, each counted once, less the
// join cost of each chain stone after the one before it (the first after
// the sentinel, so it pays its whole radius squared). optimum is the
// greatest chain value, or 0 when none is positive.
//
// Real arithmetic is 80-bit extended; every value stored in a table or
// returned by join_cost is rounded to double at that moment. Integer
// arithmetic is signed 32-bit and stops with run-time error 215 rather
// than wrap.
#pragma once
#include <cstdint>

// lies_within: a's interval lies inside b's, both ends included. a and b
// are positions in `stones`; the ends are worked out from centre and radius.
bool lies_within(int32_t a, int32_t b);

// join_cost: what b pays when it follows a. b's radius squared, less a
// quarter of the square of the overlap when b starts strictly before a ends.
double join_cost(int32_t a, int32_t b);

// sort_into_lists fills by_left and by_right by the heap sorts, in the
// steps' order of equal ends, and leaves the table in number order.
void sort_into_lists();

// select_optimum sets optimum to the greatest of best_value[1..N], the empty
// chain's 0 included; the first of equal values wins.
void select_optimum();

// compute_optimum expects stones[1..N] in number order (as loaded), fills
// by_left, by_right, the sentinel, inside_gain, shared_gain, best_value
// and optimum, and leaves the table in number order.
void compute_optimum();
