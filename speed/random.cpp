#include "random.h"

#include <cmath>

RandomState random_state;

namespace {

// reseed_if_changed: the first draw, and any draw after rand_seed was set
// from outside the generator, starts the two other seeds afresh.
void reseed_if_changed()
{
    RandomState& s = random_state;
    if (s.reseed_pending || s.rand_seed != s.last_seed) {
        s.reseed_pending = false;
        s.last_seed = s.rand_seed;
        reseed();
    }
}

}  // namespace

void reseed()
{
    RandomState& s = random_state;
    s.rand_seed %= 1000003u;
    uint32_t a = random_step(65000);
    uint32_t b = random_step(65000);
    s.seed2 = a * b % 600011u;
    a = random_step(65000);
    b = random_step(65000);
    s.seed3 = a * b % 765241u;
}

uint32_t random_step(uint32_t l)
{
    reseed_if_changed();
    RandomState& s = random_state;
    s.rand_seed = (s.rand_seed + 1u) * 998u % 1000003u;
    s.last_seed = s.rand_seed;
    return l == 0 ? 0 : s.rand_seed % l;
}

long double random_fraction()
{
    reseed_if_changed();
    RandomState& s = random_state;
    s.rand_seed = (s.rand_seed + 1u) * 706u % 500009u;
    s.last_seed = s.rand_seed;
    s.seed2 = (s.seed2 + 1u) * 774u % 600011u;
    s.seed3 = (s.seed3 + 1u) * 871u % 765241u;
    long double x = static_cast<long double>(s.rand_seed) / 500009.0L
                  + static_cast<long double>(s.seed2) / 600011.0L
                  + static_cast<long double>(s.seed3) / 765241.0L;
    return x - std::trunc(x);
}

int32_t random_below(int32_t n)
{
    // |fraction * n| <= |n|, so the cut value always fits in 32 bits.
    return static_cast<int32_t>(random_fraction() * static_cast<long double>(n));
}
