// The fast path of the optimum and the answer value.
//
// Why it gives the steps' bits. When the steps run through without a stop,
// every integer they form fits in signed 32 bits, and then every real value
// they form is a multiple of 0.25 well below 2^53 in magnitude:
// - a join cost is r^2 - d^2 / 4 with |r| <= 46340 and an overlap d only
//   where it is positive; the later stone of a pair has the larger (or, in
//   the answer, an equal) centre, so d < r(h) + r(r) <= 92680, d^2 < 2^34,
//   and the cost lies within 2^31 + 2^33, in quarters;
// - a best value or candidate is a sum of gains over distinct stones (at
//   most 1000 of them, each below 2^31 in magnitude) less one cost per
//   chain stone: below 2^41 + 2^44 < 2^45;
// - the answer value likewise: its gains over distinct stones, its costs.
// An extended sum of such terms is exact, and so is its rounding to
// double (2^45 in quarters needs 47 bits of mantissa). The fast path
// works with the same values exactly: in 64-bit integers, or in doubles
// where every term and partial sum is such a value, so it may add them in
// any order and take the larger of two offers at once. A quarter of an
// overlap squared is the square of half of it: halving an end is exact,
// and so is the difference of two halves. An offer the steps do not make
// is sunk by -2^1000, whose sum with any such value rounds back to
// -2^1000, below every value: taking the larger then keeps the held one.
//
// When the steps stop, they stop at their own place with their own report,
// so the decision between the two is exact: fast_path_clears() is true
// precisely when the steps would run through (fast_decision.cpp).
//
// Contracts:
// - fast_path_clears() is true exactly when N >= 1 and neither
//   compute_optimum() nor compute_answer_value() can stop. When it is
//   true, the fast path's lists and inside gains are filled on the way,
//   and the caller goes on at once with compute_optimum_fast() and
//   compute_answer_value_fast(); otherwise with compute_optimum() and
//   compute_answer_value().
// - compute_optimum_fast() fills what compute_optimum() fills, with the same
//   values: the sentinel, inside_gain, shared_gain (its final state),
//   best_value and optimum; by_left and by_right hold the same lists, with
//   equal ends possibly in another order (by_left: equal left ends by
//   descending right end). The table stays in number order.
// - compute_answer_value_fast() expects compute_optimum_fast() and `chosen`
//   set; it stores and returns answer_value, equal to compute_answer_value().
//   Unlike it, it neither sorts the table nor clears any flag.
#pragma once

bool fast_path_clears();
void compute_optimum_fast();
double compute_answer_value_fast();
