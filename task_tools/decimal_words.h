// decimal_words: decimal digits read 8 bytes at a time, for the lenient
// reader's plain records. A word is loaded little-endian, so its first byte
// is its lowest; XOR with '0' in every byte makes a digit byte 0..9 and any
// other byte 10 or more.
#pragma once
#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

namespace decimal_words {

constexpr uint64_t zeros = 0x3030303030303030u;

[[gnu::always_inline]] inline uint64_t less_zeros(const char* p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w ^ zeros;
}

// first_nondigit: the top bit of the first byte of a (a word less zeros)
// above 9, and maybe of later ones; 0 when all 8 are digits. A byte above
// 9 is flagged by the sum or by its own top bit, and only such a byte
// carries into the next, so no flag below the first is false.
[[gnu::always_inline]] inline uint64_t first_nondigit(uint64_t a)
{
    return ((a + 0x7676767676767676u) | a) & 0x8080808080808080u;
}

// joined: the 8 digits of a as a number, the first the highest. Each step
// joins neighbours in one multiply: bytes into pairs, pairs into fours,
// fours into the eight; no lane carries into the next, as every joined
// value stays below its lane's bound.
[[gnu::always_inline]] inline uint64_t joined(uint64_t a)
{
    a = ((a * (1 + (10 << 8))) >> 8) & 0x00FF00FF00FF00FFu;
    a = ((a * (1 + (100 << 16))) >> 16) & 0x0000FFFF0000FFFFu;
    return (a * (1 + (uint64_t{10000} << 32))) >> 32;
}

// digits reads 1 to 12 digits at p, which has 16 bytes to read, and steps
// past them; false for none or more than 12, and then p is left as it was.
// The first n digits of a word, moved to its top bytes with zeros leading,
// join to their number: the flag of the first nondigit, bit 8 n + 7, tells
// the shift.
[[gnu::always_inline]] inline bool digits(const char*& p, uint64_t& number)
{
    static constexpr uint64_t tens[] = {1, 10, 100, 1000, 10000};
    uint64_t a = less_zeros(p);
    if (uint64_t flags = first_nondigit(a); flags != 0) {
        unsigned bit = static_cast<unsigned>(__builtin_ctzll(flags));
        if (bit < 8)
            return false;
        number = joined(a << (71 - bit));
        p += bit / 8;
        return true;
    }
    // The top bit set stands for a last byte that is a digit: 7 or more of
    // the second word's bytes lead digits then, far beyond 12.
    uint64_t b = less_zeros(p + 8);
    unsigned bit = static_cast<unsigned>(__builtin_ctzll(first_nondigit(b) | uint64_t{1} << 63));
    if (bit > 8 * 4 + 7)
        return false;
    number = joined(a);
    if (bit >= 8)
        number = number * tens[bit / 8] + joined(b << (71 - bit));
    p += 8 + bit / 8;
    return true;
}

}  // namespace decimal_words
