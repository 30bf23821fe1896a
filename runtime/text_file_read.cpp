// read_int and read_line_end: a fast way for the common case in front of
// the rules byte by byte.
//
// The fast way only looks: it changes nothing unless the whole item lies in
// the loaded bytes, where the rules would take the same bytes without a
// refill (one happens only when a byte is consumed from the end of a load),
// so falling back to the rules from where it began is always right.
#include "text_file_read.h"

#include <bit>
#include <cstring>

#include "int_text.h"
#include "short_string.h"

namespace {

// is_separator: TAB, LF, CR or blank, by one bit test.
bool is_separator(unsigned char c)
{
    constexpr uint64_t separators = 1ull << '\t' | 1ull << '\n' | 1ull << '\r' | 1ull << ' ';
    return c <= ' ' && (separators >> c & 1) != 0;
}

bool exhausted(const TextFile& f) { return f.position >= f.end; }

void consume(TextFile& f)
{
    if (++f.position >= f.end)
        refill(f);
}

// leading_digits: how many of the 8 bytes at p, first byte lowest, are
// decimal digits before the first that is not; `digits` gets their values.
int leading_digits(const unsigned char* p, uint64_t& digits)
{
    uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    constexpr uint64_t ones = 0x0101010101010101u;
    digits = bytes ^ 0x30 * ones;  // '0'..'9' become 0..9, all else more
    uint64_t not_digit = (((digits & 0x7F * ones) + 0x76 * ones) | digits) & 0x80 * ones;
    return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// eight_digits_value: the value of 8 digit values, the first byte the most
// significant, by adding neighbours in pairs, then quads, then the halves.
uint32_t eight_digits_value(uint64_t v)
{
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >> 32;
    return static_cast<uint32_t>(v);
}

// digits_in_buffer: the value of the digits from p on, and where they end,
// the end of the load included. 8 at a time while 9 bytes are left (so the
// byte after 7 digits is loaded too), else one by one; at most 11 digits,
// more never make a value the fast way takes.
const unsigned char* digits_in_buffer(const unsigned char* p, const unsigned char* end, uint64_t& magnitude)
{
    const unsigned char* first = p;
    magnitude = 0;
    if (end - p >= 9) {
        uint64_t digits;
        int n = leading_digits(p, digits);
        if (n == 0)
            return p;
        if (n < 8) {
            magnitude = eight_digits_value(digits << (8 * (8 - n)));  // zeros in front
            return p + n;
        }
        magnitude = eight_digits_value(digits);
        p += 8;
    }
    for (unsigned d; p < end && p - first < 11 && (d = static_cast<unsigned>(*p) - '0') < 10; ++p)
        magnitude = magnitude * 10 + d;
    return p;
}

// int_in_buffer: the separators and a token of at most 10 decimal digits,
// "-" allowed, all before the end of the load and followed by a separator
// there. The value is checked against the limit of its sign.
bool int_in_buffer(TextFile& f, int32_t& value)
{
    const unsigned char* p = f.buffer + f.position;
    const unsigned char* end = f.buffer + f.end;
    while (p < end && is_separator(*p))
        ++p;
    bool negative = p < end && *p == '-';
    p += negative;
    uint64_t magnitude;
    const unsigned char* digits = p;
    p = digits_in_buffer(p, end, magnitude);
    if (p == end || !is_separator(*p) || p == digits || p - digits > 10 ||
        magnitude > 2147483647u + uint64_t{negative})
        return false;
    f.position = static_cast<uint16_t>(p - f.buffer);
    uint32_t bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
}

// line_end_in_buffer: an LF, or a CR with the byte after it, in the load.
bool line_end_in_buffer(TextFile& f)
{
    for (uint16_t i = f.position; i < f.end; ++i) {
        unsigned char c = f.buffer[i];
        if (c == '\n') {
            f.position = static_cast<uint16_t>(i + 1);
            return true;
        }
        if (c == '\r') {
            if (i + 1 >= f.end)
                return false;  // what follows the CR comes with the next load
            f.position = static_cast<uint16_t>(i + 1 + (f.buffer[i + 1] == '\n'));
            return true;
        }
    }
    return false;
}

bool fast_allowed(const TextFile& f) { return pending_io_error == 0 && f.mode == FileMode::input; }

}  // namespace

int32_t read_int(TextFile& f)
{
    int32_t value;
    if (fast_allowed(f) && int_in_buffer(f, value))
        return value;
    return read_int_stepwise(f);
}

void read_line_end(TextFile& f)
{
    if (fast_allowed(f) && line_end_in_buffer(f))
        return;
    read_line_end_stepwise(f);
}

int32_t read_int_stepwise(TextFile& f)
{
    if (!reading_allowed(f))
        return 0;
    if (exhausted(f))
        refill(f);
    ShortString token;
    if (!exhausted(f)) {
        while (is_separator(f.buffer[f.position])) {
            consume(f);
            if (exhausted(f))
                return 0;
        }
        do {
            token.push_back(static_cast<char>(f.buffer[f.position]));
            consume(f);
        } while (token.length < ShortString::capacity && !exhausted(f) && !is_separator(f.buffer[f.position]));
    }
    int32_t value = 0;
    // A refill that failed on the way has stored its own error: keep it.
    if (!convert_token(token.view(), value) && pending_io_error == 0)
        pending_io_error = 106;
    return value;
}

void read_line_end_stepwise(TextFile& f)
{
    if (!reading_allowed(f))
        return;
    if (exhausted(f))
        refill(f);
    while (!exhausted(f)) {
        unsigned char c = f.buffer[f.position++];
        if (c == '\n')
            return;
        if (exhausted(f))
            refill(f);
        if (c == '\r') {
            if (!exhausted(f) && f.buffer[f.position] == '\n')
                ++f.position;
            return;
        }
    }
}
