#include "number_reader.h"

// One pass over the bytes, without a library search per byte: the bridge
// reads a jury's whole input through here before every check.
bool decimal_value(std::string_view token, int64_t lo, int64_t hi, int64_t& value, std::string& why)
{
    bool minus = !token.empty() && token[0] == '-';
    size_t from = !token.empty() && (token[0] == '-' || token[0] == '+') ? 1 : 0;
    size_t significant = 0;
    int64_t v = 0;
    for (size_t i = from; i < token.size(); ++i) {
        unsigned digit = static_cast<unsigned char>(token[i]) - unsigned{'0'};
        if (digit > 9) {
            why = "\"" + std::string(token) + "\" is not a decimal integer";
            return false;
        }
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant <= 12)
            v = v * 10 + digit;
    }
    if (from == token.size()) {
        why = "\"" + std::string(token) + "\" is not a decimal integer";
        return false;
    }
    value = minus ? -v : v;
    if (significant > 12 || value < lo || value > hi) {
        why = std::string(token) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    return true;
}
