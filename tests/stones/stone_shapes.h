// Random stone tables of the shapes the tests use: small ones full of
// nesting, equal intervals, equal ends and touching intervals; tables of up
// to 1000 stones; and tables at the edges of the signed 32-bit range.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "stone_tables.h"

struct Shape {
    int32_t min_radius;  // below 0 admits negative radii
};

inline int32_t draw(std::mt19937& rng, int64_t lo, int64_t hi)
{
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(lo, hi)(rng));
}

// The ranges of a small table: up to max_n stones, centres within ±span,
// gains from -max_gain / 3 to max_gain.
struct SmallRanges {
    int max_n;
    int32_t span, min_radius, max_radius, max_gain;
};

// random_stones mixes fresh stones with copies of earlier intervals and
// stones placed on earlier ends, so that nesting, equal intervals, equal
// ends and touching intervals are common.
inline std::vector<StoneInput> random_stones(std::mt19937& rng, const SmallRanges& r)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<StoneInput> out(static_cast<size_t>(pick(0, r.max_n)));
    for (size_t i = 0; i < out.size(); ++i) {
        StoneInput s{pick(-r.span, r.span), pick(r.min_radius, r.max_radius), pick(-r.max_gain / 3, r.max_gain)};
        if (i > 0 && pick(0, 3) == 0) {
            const StoneInput& earlier = out[static_cast<size_t>(pick(0, static_cast<int>(i) - 1))];
            switch (pick(0, 2)) {
            case 0: s.centre = earlier.centre, s.radius = earlier.radius; break;         // same interval
            case 1: s.centre = earlier.centre + earlier.radius + s.radius; break;        // touches its right
            case 2: s.centre = earlier.centre - earlier.radius + s.radius; break;        // same left end
            }
        }
        out[i] = s;
    }
    return out;
}

// The optimum's own small tables: at most 8 stones on a few points.
inline std::vector<StoneInput> random_stones(std::mt19937& rng, Shape shape)
{
    return random_stones(rng, SmallRanges{8, 6, shape.min_radius, 4, 12});
}

// Large tables: each shape draws centres, radii and gains from its ranges.
struct LargeShape {
    const char* name;
    int32_t centre_lo, centre_hi, radius_lo, radius_hi, gain_lo, gain_hi;
};

const LargeShape large_shapes[] = {
    {"spread", 0, 10000000, 0, 10000, 0, 20000},
    {"nested", 0, 100, 1000, 41000, 0, 1000000},
    {"equal", 0, 0, 100, 100, 50, 50},
    {"staircase", 0, 10000, 6000, 6000, 0, 1000000},
    {"crowded, many equal ends", -40, 40, 0, 30, -50, 200},
    {"negative radii", -300, 300, -40, 120, -100, 400},
    {"mixed gains", -5000, 5000, 0, 2000, -1000000, 1000000},
};

inline std::vector<StoneInput> large_stones(std::mt19937& rng, const LargeShape& shape, int32_t n)
{
    std::vector<StoneInput> out(static_cast<size_t>(n));
    for (StoneInput& s : out)
        s = {draw(rng, shape.centre_lo, shape.centre_hi), draw(rng, shape.radius_lo, shape.radius_hi),
             draw(rng, shape.gain_lo, shape.gain_hi)};
    return out;
}

// limit_stones: a few stones whose values sit at the edges of the range,
// radii about 46340, ends about the smallest and largest integer, gains
// whose sums land just inside or just outside; every end itself fits.
inline std::vector<StoneInput> limit_stones(std::mt19937& rng)
{
    const int32_t radii[] = {46340, 46339, 46341, -46340, -46341, 0, 1, 3};
    const int64_t gains[] = {INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1, INT_MAX / 2 + 1, INT_MIN / 2,
                             -2147395600, 1, -1, 0, 7};
    std::vector<StoneInput> out(static_cast<size_t>(draw(rng, 1, 5)));
    for (StoneInput& s : out) {
        int32_t r = radii[draw(rng, 0, std::size(radii) - 1)];
        int64_t reach = r < 0 ? -int64_t{r} : r;
        int64_t centre;
        switch (draw(rng, 0, 3)) {
        case 0: centre = int64_t{INT_MIN} + reach + draw(rng, 0, 2); break;  // left end at the bottom
        case 1: centre = int64_t{INT_MAX} - reach - draw(rng, 0, 2); break;  // right end at the top
        default: centre = draw(rng, -100000, 100000); break;
        }
        int64_t gain = draw(rng, 0, 2) ? gains[draw(rng, 0, std::size(gains) - 1)] : draw(rng, -1000, 1000);
        s = {static_cast<int32_t>(centre), r, static_cast<int32_t>(gain)};
    }
    return out;
}

// offset_stones: gains near +-2^30 on a crowded line, so that the positive
// and the negative gains each add up past the range while the sums the
// steps form may stay within it or leave it, depending on where the stones
// lie and, for equal intervals, in which order the steps meet them.
inline std::vector<StoneInput> offset_stones(std::mt19937& rng, int32_t n)
{
    std::vector<StoneInput> out(static_cast<size_t>(n));
    for (StoneInput& s : out) {
        int32_t big = (1 << 30) + draw(rng, -3, 3);
        s = {draw(rng, -6, 6), draw(rng, 0, 3), draw(rng, 0, 3) ? (draw(rng, 0, 1) ? big : -big) : draw(rng, -9, 9)};
    }
    return out;
}

inline std::string describe(const std::vector<StoneInput>& stones)
{
    // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) inside the
    // string code that "(" + std::string(...) expands to.
    std::string text;
    for (size_t i = 0; i < stones.size() && i < 12; ++i)
        text.append("(").append(std::to_string(stones[i].centre)).append(", ")
            .append(std::to_string(stones[i].radius)).append(", ").append(std::to_string(stones[i].gain))
            .append(") ");
    if (stones.size() > 12)
        text.append("... ").append(std::to_string(stones.size())).append(" stones");
    return text;
}
