#include "int_text.h"

namespace {

int digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 99;
}

unsigned base_of(char prefix)
{
    switch (prefix) {
    case '$': return 16;
    case '&': return 8;
    case '%': return 2;
    default: return 0;
    }
}

}  // namespace

bool convert_token(std::string_view token, int32_t& value)
{
    size_t at = 0;
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-'))
        negative = token[at++] == '-';
    unsigned base = 10;
    if (at < token.size() && base_of(token[at]) != 0)
        base = base_of(token[at++]);
    if (at == token.size())
        return false;

    uint64_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    uint64_t magnitude = 0;
    for (; at < token.size(); ++at) {
        unsigned d = static_cast<unsigned>(digit_value(token[at]));
        if (d >= base)
            return false;
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return false;
    }
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
}

ShortString int_to_text(int32_t v)
{
    char digits[10];
    int count = 0;
    uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    ShortString text;
    if (v < 0)
        text.push_back('-');
    while (count > 0)
        text.push_back(digits[--count]);
    return text;
}
