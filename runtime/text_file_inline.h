// read_int and read_line_end, compiled into their callers: one look at the
// common case, a short plain item with room to spare in the load, in front
// of the general way, which stays a call (text_file_read.cpp).
//
// Contracts:
// - Included by text_file.h, at its end; nothing else includes it.
// - The look changes nothing unless it has the whole item, read as the
//   rules read it without a refill; otherwise the general way starts from
//   the same state. So every caller sees the rules' value, position and
//   pending error.
#pragma once
#include <cstdint>
#include <cstring>

int32_t read_int_out_of_line(TextFile& f);
void read_line_end_out_of_line(TextFile& f);

namespace text_inline {

// separator[c]: 1 for TAB, LF, CR and blank, 0 for every other byte.
struct SeparatorTable {
    unsigned char separator[256];
    constexpr SeparatorTable() : separator{}
    {
        separator[0x09] = separator[0x0A] = separator[0x0D] = separator[0x20] = 1;
    }
};
inline constexpr SeparatorTable bytes{};

// Enough bytes for a token of up to 7 digits: two separators, a "-", the
// digits and the byte after them, 8 bytes loaded from the first digit on.
// Every byte looked at then lies before the end of the load, so no refill
// can come between. A longer token asks for its own bytes.
constexpr int room = 11;

// Only a file in input mode holds loaded bytes: binding, opening and
// closing each empty the buffer, and output never sets its end. So bytes
// ahead in the load stand for the mode test of the rules.
inline bool may_look(const TextFile& f, int needed)
{
    return pending_io_error == 0 && f.end - f.position >= needed;
}

constexpr uint64_t ones = 0x0101010101010101u;

// eight_digits_value: the value of 8 digit values, the first byte the most
// significant: neighbours added in pairs, then the pairs and the quads,
// each step by one product.
inline uint32_t eight_digits_value(uint64_t v)
{
    v = v * 10 + (v >> 8);
    v = ((v & 0x00FF00FF00FF00FFu) * (100 * 65536 + 1)) >> 16;
    v = ((v & 0x0000FFFF0000FFFFu) * (10000 * (1ull << 32) + 1)) >> 32;
    return static_cast<uint32_t>(v);
}

// long_token: all 8 bytes at p are digits (values in `digits`); up to two
// more may follow before the separator. The limit of the sign is tested
// only here: 9 digits never exceed it.
template <bool negative>
bool long_token(TextFile& f, const unsigned char* p, uint64_t digits, int32_t& value)
{
    if (f.buffer + f.end - p <= 10)
        return false;  // the byte after a tenth digit may lie beyond the load
    uint64_t magnitude = eight_digits_value(digits);
    p += 8;
    for (int more = 0; more < 2; ++more) {
        unsigned d = static_cast<unsigned>(*p) - '0';
        if (d >= 10)
            break;
        magnitude = magnitude * 10 + d;
        ++p;
    }
    if (bytes.separator[*p] == 0 || magnitude > 2147483647u + uint64_t{negative})
        return false;
    f.position = static_cast<uint16_t>(p - f.buffer);
    uint32_t bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
}

// token_at: the digits at p, after the sign if any, then a separator.
// One to seven digits are found and valued in one 8-byte step.
template <bool negative>
[[gnu::always_inline]] inline bool token_at(TextFile& f, const unsigned char* p, int32_t& value)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    uint64_t digits = word ^ 0x30 * ones;  // '0'..'9' become 0..9, all else more
    // The top bit of each byte not a digit. A carry out of a byte comes only
    // from one that is none, so the bytes before the first of them are true.
    uint64_t not_digit = ((digits + 0x76 * ones) | digits) & 0x80 * ones;
    if (not_digit == 0)
        return long_token<negative>(f, p, digits, value);
    int bit = __builtin_ctzll(not_digit);  // 8 n + 7 for n digits
    int n = bit / 8;
    if (n == 0 || bytes.separator[p[n]] == 0)
        return false;
    // Shifted by 64 - 8 n, with zeros in front of the digits.
    uint32_t magnitude = eight_digits_value(digits << ((7 - bit) & 63));
    f.position = static_cast<uint16_t>(p + n - f.buffer);
    value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

// int_ahead: at most two separators, then a token of 1 to 10 decimal
// digits, "-" allowed, within the limit of its sign, then a separator.
// More separators leave a separator where a digit must be: the general way.
[[gnu::always_inline]] inline bool int_ahead(TextFile& f, int32_t& value)
{
    const unsigned char* p = f.buffer + f.position;
    // Tests, not sums: a guessed branch lets the next load start at once,
    // where a sum would wait for both bytes and their entries in the table.
    if (bytes.separator[*p] != 0) {
        ++p;
        if (bytes.separator[*p] != 0)
            ++p;
    }
    if (*p == '-')
        return token_at<true>(f, p + 1, value);
    return token_at<false>(f, p, value);
}

}  // namespace text_inline

[[gnu::always_inline]] inline int32_t read_int(TextFile& f)
{
    int32_t value;
    if (text_inline::may_look(f, text_inline::room) && text_inline::int_ahead(f, value))
        return value;
    return read_int_out_of_line(f);
}

// An LF, or a CR and the byte after it, at the position.
[[gnu::always_inline]] inline void read_line_end(TextFile& f)
{
    if (text_inline::may_look(f, 2)) {
        unsigned char c = f.buffer[f.position];
        if (c == '\n' || c == '\r') {
            f.position = static_cast<uint16_t>(f.position + 1 + (c == '\r' && f.buffer[f.position + 1] == '\n'));
            return;
        }
    }
    read_line_end_out_of_line(f);
}
