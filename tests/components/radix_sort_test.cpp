// The sort of the numbering's orders against std::stable_sort by the top
// half, over tables of top halves that agree in one byte, in none, or in
// one only once half a byte is added, some of them then past 0xFFFF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "radix_sort.h"

namespace {

struct Spread {
    std::string name;
    uint32_t lo, hi;  // the top halves drawn from [lo, hi]
    int count;
};

std::vector<uint32_t> keys_of(std::mt19937& rng, const Spread& s)
{
    std::vector<uint32_t> keys;
    for (int k = 0; k < s.count; ++k) {
        const uint32_t top = s.lo + static_cast<uint32_t>(rng() % (s.hi - s.lo + 1));
        keys.push_back(top << 16 | static_cast<uint32_t>(k));  // the index keeps the stable order visible
    }
    return keys;
}

TEST(RadixSort, SortsByTheTopHalfStably)
{
    const Spread spreads[] = {
        {"none", 0, 0, 0},
        {"one", 0x1234, 0x1234, 1},
        {"all equal", 0x8000, 0x8000, 300},
        {"small coordinates about 0x8000", 0x8000 - 12, 0x8000 + 12, 1000},
        {"within 255 across another multiple of 256", 0x12F0, 0x13EF, 500},
        {"one more than fits a byte", 0x7F80, 0x8080, 1000},
        {"a byte of values, not about a multiple of 256", 0x4100, 0x41FF, 700},
        {"all past 0xFFFF once moved", 0xFF80, 0xFFFF, 400},
        {"some past 0xFFFF once moved", 0xFF00, 0xFFFF, 400},
        {"at the low end", 0x0000, 0x0040, 400},
        {"the whole range", 0x0000, 0xFFFF, 1000},
        {"few values, many equal", 0x7FFE, 0x8001, 1000},
    };
    std::mt19937 rng(5);
    for (const Spread& s : spreads) {
        for (int round = 0; round < 4; ++round) {
            std::vector<uint32_t> keys = keys_of(rng, s), spare(keys.size() + 1);
            std::vector<uint32_t> expected = keys;
            std::stable_sort(expected.begin(), expected.end(), [](uint32_t a, uint32_t b) { return a >> 16 < b >> 16; });
            const uint32_t* sorted = sort_high_half(keys.data(), spare.data(), s.count);
            ASSERT_TRUE(sorted == keys.data() || sorted == spare.data()) << s.name;
            ASSERT_EQ(std::vector<uint32_t>(sorted, sorted + s.count), expected) << s.name << ", round " << round;
        }
    }
}

// Single-byte cases spelled out: an order across 0x7FFF and 0x8000 must
// come out by value, not by the byte below it.
TEST(RadixSort, CrossingAByteBoundaryKeepsTheOrder)
{
    std::vector<uint32_t> keys = {0x80050000u, 0x7FFF0001u, 0x80000002u, 0x7FF40003u, 0x80000004u};
    std::vector<uint32_t> spare(keys.size());
    const uint32_t* sorted = sort_high_half(keys.data(), spare.data(), static_cast<int>(keys.size()));
    const std::vector<uint32_t> expected = {0x7FF40003u, 0x7FFF0001u, 0x80000002u, 0x80000004u, 0x80050000u};
    EXPECT_EQ(std::vector<uint32_t>(sorted, sorted + keys.size()), expected);
}

// The 64-bit keys of the plane sweep, sorted by their top two or four
// bytes: keys that share some of those bytes, and bytes below them that
// must not move the order.
TEST(RadixSort, SortsWideKeysByTheirTopBytesStably)
{
    struct Case {
        std::string name;
        uint64_t lo, hi;  // the top four bytes drawn from [lo, hi]
        int bytes, count;
    };
    const Case cases[] = {
        {"none", 0, 0, 4, 0},
        {"all equal", 0x80008000u, 0x80008000u, 4, 300},
        {"the low byte alone differs", 0x12345600u, 0x123456FFu, 4, 500},
        {"the top byte alone differs", 0x00000000u, 0xFF000000u, 4, 500},
        {"the whole range by four bytes", 0x00000000u, 0xFFFFFFFFu, 4, 1000},
        {"the whole range by two bytes", 0x00000000u, 0xFFFFFFFFu, 2, 1000},
        {"two bytes, few values", 0x7FFE0000u, 0x8001FFFFu, 2, 1000},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        std::vector<uint64_t> keys;
        for (int k = 0; k < c.count; ++k) {
            const uint64_t top = c.lo + rng() % (c.hi - c.lo + 1);
            keys.push_back(top << 32 | static_cast<uint64_t>(rng() % 65536) << 16 | static_cast<uint64_t>(k));
        }
        std::vector<uint64_t> spare(keys.size() + 1), expected = keys;
        const int shift = 64 - 8 * c.bytes;
        std::stable_sort(expected.begin(), expected.end(), [&](uint64_t a, uint64_t b) { return a >> shift < b >> shift; });
        const uint64_t* sorted = sort_top_bytes(keys.data(), spare.data(), c.count, c.bytes);
        ASSERT_TRUE(sorted == keys.data() || sorted == spare.data()) << c.name;
        ASSERT_EQ(std::vector<uint64_t>(sorted, sorted + c.count), expected) << c.name;
    }
}

}  // namespace
