// The fast path of the optimum and the answer value.
//
// For an input on which no integer step can leave the signed 32-bit range,
// every real value of the step-by-step computation is exact: join costs are
// multiples of 0.25 in [0, 2^31), chain values lie below 2^43 in magnitude,
// so each extended step gives the same bits in double. The fast path works
// out the same values by cheaper means; the step-by-step form (optimum.h,
// answer_value.h) stays the reference and the path for every other input,
// so a stop happens there, at its own place.
//
// Contracts:
// - fast_path_clears() is true only for an input on which the step-by-step
//   form cannot stop (N >= 1 as well). The caller then calls
//   compute_optimum_fast() and compute_answer_value_fast(), and otherwise
//   compute_optimum() and compute_answer_value().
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
