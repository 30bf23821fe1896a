// stones_validate < INPUT: the input validator of the stones task, in the
// Kattis protocol: exit code 42 when INPUT is valid, 43 otherwise, with
// "line L: reason" on standard error.
//
// Valid is the writer's exact format (N, then N lines "centre radius gain",
// see line_reader.h) inside the domain where the checker's verdict means
// something: N is 0..1000 and every integer the checker works out fits in
// signed 32 bits, so that it never stops on a result out of range:
// - radius 0..46340 (its square fits), centre + radius at most 2^31 - 1 and
//   centre - radius at least -2^31 + 1 (the checker starts every chain from
//   a point just left of the smallest left end);
// - the positive gains add up to at most 2^31 - 1 and the negative ones to
//   at least -2^31, so every sum of gains fits in whatever order it is
//   taken;
// - for every stone, the gains of the stones lying within it (itself
//   included) less its radius squared, the value of that stone alone, is at
//   least -2^31.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "line_reader.h"
#include "validator_main.h"

namespace {

constexpr int64_t lowest = INT32_MIN, highest = INT32_MAX;
constexpr int64_t max_radius = 46340;  // 46341 squared is above 2^31 - 1

struct Stone {
    int64_t centre, radius, gain;
    int64_t left() const { return centre - radius; }
    int64_t right() const { return centre + radius; }
};

Stone read_stone(LineReader& in)
{
    std::vector<int64_t> v = in.numbers(3, lowest, highest);
    Stone s{v[0], v[1], v[2]};
    if (s.radius < 0)
        in.fail("radius " + std::to_string(s.radius) + " is negative");
    if (s.radius > max_radius)
        in.fail("radius " + std::to_string(s.radius) + " is above 46340: its square leaves 32 bits");
    if (s.right() > highest)
        in.fail("right end " + std::to_string(s.right()) + " is above 2147483647");
    if (s.left() <= lowest)
        in.fail("left end " + std::to_string(s.left()) + " is below -2147483647");
    return s;
}

// check_values: each stone's value alone, at its own line.
void check_values(const std::vector<Stone>& stones)
{
    for (size_t b = 0; b < stones.size(); ++b) {
        int64_t inside = 0;
        for (const Stone& d : stones)
            if (stones[b].left() <= d.left() && d.right() <= stones[b].right())
                inside += d.gain;
        int64_t alone = inside - stones[b].radius * stones[b].radius;
        if (alone < lowest)
            throw Invalid{static_cast<int64_t>(b) + 2, "the gains within this stone less its radius squared come to " +
                                                           std::to_string(alone) + ", below -2147483648"};
    }
}

void validate(std::istream& file)
{
    LineReader in(file);
    int64_t n = in.count(1000);
    std::vector<Stone> stones;
    int64_t positive = 0, negative = 0;
    for (int64_t i = 0; i < n; ++i) {
        stones.push_back(read_stone(in));
        (stones.back().gain > 0 ? positive : negative) += stones.back().gain;
        if (positive > highest)
            in.fail("the positive gains so far add up to " + std::to_string(positive) + ", above 2147483647");
        if (negative < lowest)
            in.fail("the negative gains so far add up to " + std::to_string(negative) + ", below -2147483648");
    }
    in.at_end();
    check_values(stones);
}

}  // namespace

int main()
{
    return validator_main(validate);
}
