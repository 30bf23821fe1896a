/*
 * Parses one decimal token within lo..hi, accepting a leading plus sign and leading zeros, and
 * gives the reason when it refuses.
 */
#include "number_reader.h"

bool decimal_value(std::string_view token, int64_t lo, int64_t hi, int64_t& value, std::string& why)
{
    std::string_view digits = !token.empty() && (token[0] == '-' || token[0] == '+') ? token.substr(1) : token;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        why = "\"" + std::string(token) + "\" is not a decimal integer";
        return false;
    }
    // For "000" the search finds nothing and min picks the size, leaving no digits and value 0.
    std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    value = 0;
    // Twelve digits cannot overflow int64_t; longer numbers are refused below by their length.
    for (char c : significant.substr(0, 12))
        value = value * 10 + (c - '0');
    if (token[0] == '-')
        value = -value;
    if (significant.size() > 12 || value < lo || value > hi) {
        why = std::string(token) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    return true;
}
