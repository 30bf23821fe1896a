// The answer a judge accepts: a best chain and every stone lying within one
// of its stones.
//
// Contracts:
// - best_answer expects the tables as compute_optimum leaves them (number
//   order, best_value final for every stone) and changes none of them.
// - It follows the checker's own choice: the chain ends at the stone the
//   optimum was taken from, and each link is the predecessor whose offer
//   gives that stone's best value bit for bit, worked out exactly as the
//   extension step works it out. No value is computed a second way.
// - The result lists stone numbers in ascending order; it is empty when
//   the optimum is the empty selection's 0.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

// ChainLost: no predecessor reproduces a stone's best value, so the tables
// were not filled by compute_optimum on this input.
struct ChainLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// best_chain: the chain stones in ascending order of centre.
std::vector<int32_t> best_chain();

// best_answer: the stones of `chain` (from best_chain) and every stone
// within one of them, each once, ascending.
std::vector<int32_t> best_answer(const std::vector<int32_t>& chain);
