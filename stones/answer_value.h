// The value of the stones an answer lists, and the tolerance of the verdict.
//
// The value is the sum of the gains of every listed stone, less the join
// cost of each listed stone that lies within no other listed stone, charged
// in ascending order of centre, the first after the sentinel. A best chain
// listed with every stone within it is worth exactly the optimum.
#pragma once

// compute_answer_value expects `chosen` set for the listed numbers and the
// sentinel filled (compute_optimum). It sorts the table by centre, clears
// the flags of listed stones lying within another listed stone, and stores
// and returns answer_value. Each step is extended, rounded to double.
double compute_answer_value();

// values_agree: the tolerance, the extended real nearest to 1e-7, is
// strictly greater than |best - value| worked out in extended.
bool values_agree(double best, double value);
