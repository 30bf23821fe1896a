// The workload's pseudo-random generator: three linear congruential
// generators whose scaled sum gives a fraction.
//
// Contracts:
// - All generator arithmetic is unsigned 32-bit: each product wraps modulo
//   2^32 before its division, and every division is unsigned.
// - The state is program-wide and starts as RandomState{}; nothing in the
//   program assigns rand_seed, so every run draws the same sequence:
//   random_below(100) gives 71, 51, 6, 78, 38, 12, 95, 75, 82, 59, ...
#pragma once
#include <cstdint>

struct RandomState {
    uint32_t rand_seed = 0;      // main seed
    uint32_t seed2 = 0;          // second generator
    uint32_t seed3 = 0;          // third generator
    uint32_t last_seed = 0;      // rand_seed as the generator last left it
    bool reseed_pending = true;  // the first draw must reseed
};

extern RandomState random_state;

// random_fraction: a real in [0, 1), the fractional part of the three
// seeds' scaled sum, formed in extended precision.
long double random_fraction();

// random_below: random_fraction() * n cut toward zero; for n = 100 one of 0..99.
int32_t random_below(int32_t n);

// random_step: the main seed advanced by its second rule, modulo l (0 when
// l is 0). Only reseed uses it.
uint32_t random_step(uint32_t l);

// reseed derives the second and third seeds from the main one.
void reseed();
