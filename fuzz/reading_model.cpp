/*
 * Turns bytes at a moving position into 32-bit integers. read_int skips separators, cuts out a
 * token and hands it to model_token_value, whose empty result becomes the pending error 106. After
 * an error both readers stand still until take_io_error clears it.
 */
#include "reading_model.h"

#include <algorithm>
#include <string>

namespace {

// A longer run is split, the rest being left for the next read_int: 300 zeros read as two tokens,
// of 255 and 45.
constexpr size_t longest_token = 255;
constexpr uint16_t malformed = 106;

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int base_of_prefix(char c)
{
    switch (c) {
    case '$': return 16;
    case '&': return 8;
    case '%': return 2;
    default: return 0;
    }
}

// digit_in_base: the digit's value, or -1 when c is no digit of the base.
int digit_in_base(char c, int base)
{
    static const std::string_view digits = "0123456789abcdef";
    char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    size_t value = digits.find(lower);
    if (value == std::string_view::npos || static_cast<int>(value) >= base)
        return -1;
    return static_cast<int>(value);
}

// longest_magnitude: the digits of 2^32 in the base, leading zeros aside.
// A longer run of significant digits is out of range in every case.
size_t longest_magnitude(int base)
{
    switch (base) {
    case 16: return 9;
    case 8: return 11;
    case 2: return 33;
    default: return 10;
    }
}

}  // namespace

std::optional<int32_t> model_token_value(std::string_view token)
{
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16, while "$-10" fails because '-' is no digit.
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    int base = 10;
    if (!token.empty() && base_of_prefix(token[0]) != 0) {
        base = base_of_prefix(token[0]);
        token.remove_prefix(1);
    }
    if (token.empty())
        return std::nullopt;
    for (char c : token)
        if (digit_in_base(c, base) < 0)
            return std::nullopt;

    // For zeros only the search gives npos; min turns that into an empty run, so the magnitude
    // stays 0.
    std::string_view significant = token.substr(std::min(token.find_first_not_of('0'), token.size()));
    // Bounding the length first keeps the 64-bit sum below from wrapping; nine hexadecimal digits
    // need 36 bits at most.
    if (significant.size() > longest_magnitude(base))
        return std::nullopt;
    uint64_t magnitude = 0;
    for (char c : significant)
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit_in_base(c, base));

    // A prefixed number may fill all 32 bits: $FFFFFFFF becomes -1.
    uint64_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    if (magnitude > limit)
        return std::nullopt;
    uint32_t pattern = static_cast<uint32_t>(magnitude);
    // Negating unsigned lets 2147483648 become the lowest int32_t without signed overflow.
    if (negative)
        pattern = ~pattern + 1;
    return static_cast<int32_t>(pattern);
}

int32_t ReadingModel::read_int()
{
    if (pending != 0)
        return 0;
    if (at_end()) {
        pending = malformed;  // nothing at all was left to read
        return 0;
    }
    while (!at_end() && is_separator(bytes[at]))
        ++at;
    if (at_end())
        return 0;  // only separators up to the end
    size_t start = at;
    while (!at_end() && at - start < longest_token && !is_separator(bytes[at]))
        ++at;
    std::optional<int32_t> value = model_token_value(bytes.substr(start, at - start));
    if (!value) {
        // The position is already past the bad token, so reading resumes behind it.
        pending = malformed;
        return 0;
    }
    return *value;
}

void ReadingModel::read_line_end()
{
    if (pending != 0)
        return;
    while (!at_end()) {
        char c = bytes[at++];
        if (c == '\n')
            return;
        // "\r\n" counts as one line end; left behind, the '\n' would pass for an empty line at the
        // next call.
        if (c == '\r') {
            if (!at_end() && bytes[at] == '\n')
                ++at;
            return;
        }
    }
}

uint16_t ReadingModel::take_io_error()
{
    uint16_t taken = pending;
    pending = 0;
    return taken;
}
