// read_int and read_line_end beyond their inline look (text_file_inline.h):
// a fast way for any plain item in the loaded bytes, in front of the rules
// byte by byte.
//
// The fast way only looks: it changes nothing unless the whole item lies in
// the loaded bytes, where the rules would take the same bytes without a
// refill (one happens only when a byte is consumed from the end of a load),
// so falling back to the rules from where it began is always right.
#include "text_file_read.h"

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
    return not_digit == 0 ? 8 : __builtin_ctzll(not_digit) / 8;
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

// token_end: the separator after the plain token that starts at p (after a
// "-", if any), with its magnitude, or null when there is none before the
// end of the load or the token is no plain one of 1 to 10 digits. Up to 7
// digits with 9 bytes loaded (the common case) take one step of 8 bytes;
// the rest go one digit at a time.
const unsigned char* token_end(const unsigned char* p, const unsigned char* end, uint64_t& magnitude)
{
    if (end - p >= 9) {
        uint64_t digits;
        int n = leading_digits(p, digits);
        if (n > 0 && n < 8) {
            magnitude = eight_digits_value(digits << (8 * (8 - n)));  // zeros in front
            return is_separator(p[n]) ? p + n : nullptr;
        }
    }
    const unsigned char* first = p;
    magnitude = 0;
    for (unsigned d; p < end && p - first <= 10 && (d = static_cast<unsigned>(*p) - '0') < 10; ++p)
        magnitude = magnitude * 10 + d;
    if (p == end || p == first || p - first > 10 || !is_separator(*p))
        return nullptr;
    return p;
}

// int_in_buffer: the separators and a plain token, "-" allowed, all before
// the end of the load and followed by a separator there, whose value is
// within the limit of its sign. Always inlined: built as one file, GCC
// would keep it a call of its own and the reading would cost more.
[[gnu::always_inline]] inline bool int_in_buffer(TextFile& f, int32_t& value)
{
    const unsigned char* p = f.buffer + f.position;
    const unsigned char* end = f.buffer + f.end;
    while (p < end && is_separator(*p))
        ++p;
    bool negative = p < end && *p == '-';
    uint64_t magnitude;
    p = token_end(p + negative, end, magnitude);
    if (p == nullptr || magnitude > 2147483647u + uint64_t{negative})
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

int32_t read_int_out_of_line(TextFile& f)
{
    int32_t value;
    if (fast_allowed(f) && int_in_buffer(f, value))
        return value;
    return read_int_stepwise(f);
}

void read_line_end_out_of_line(TextFile& f)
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
