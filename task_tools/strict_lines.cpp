/*
 * Reads the input front to back, one LF-ended row per record. record() cuts the row at each space
 * and hands the fields in turn to integer(), which refuses what the layout forbids before
 * decimal_value converts the token. The first fault stops all later reads, and at_end() belongs
 * after the last record.
 */
#include "strict_lines.h"

bool StrictLines::record(RecordValues values, int64_t lo, int64_t hi)
{
    if (fault_)
        return false;
    // Counted before any check, so a file that ends early is reported at the line it lacks.
    ++line_;
    if (at_ == text_.size())
        return fail("missing: the file ends before this line");
    size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos)
        return fail("the last line does not end with a line feed");
    std::string_view row = text_.substr(at_, end - at_);
    at_ = end + 1;
    size_t found = 0;
    for (size_t from = 0;; ++found) {
        size_t space = row.find(' ', from);
        std::string_view token = row.substr(from, space == std::string_view::npos ? space : space - from);
        int64_t v = 0;
        if (!integer(token, lo, hi, v))
            return false;
        // Surplus integers are checked and counted but not stored, so the array is never overrun
        // and the message gives the full count.
        if (found < values.size())
            values[found] = v;
        if (space == std::string_view::npos)
            break;
        from = space + 1;
    }
    ++found;
    if (found != values.size())
        return fail("expected " + std::to_string(values.size()) + " integer" + (values.size() == 1 ? "" : "s") +
                    ", found " + std::to_string(found));
    return true;
}

bool StrictLines::at_end()
{
    if (fault_)
        return false;
    return at_ == text_.size() || fail_at(line_ + 1, "text after the last line");
}

bool StrictLines::integer(std::string_view token, int64_t lo, int64_t hi, int64_t& value)
{
    if (token.empty())
        return fail("an empty field (two spaces, or a space at either end of the line)");
    if (token.find('\r') != std::string_view::npos)
        return fail("a carriage return (lines end with a line feed alone)");
    std::string_view digits = token[0] == '-' ? token.substr(1) : token;
    if (token[0] == '+')
        return fail("\"" + std::string(token) + "\" is not a decimal integer");
    if (digits.size() > 1 && digits[0] == '0' && digits.find_first_not_of("0123456789") == std::string_view::npos)
        return fail("\"" + std::string(token) + "\" has a leading zero");
    // A single zero digit passes the length test above, so "-0" needs its own refusal; "-00" has
    // already failed there.
    if (token == "-0")
        return fail("\"-0\" is written 0");
    std::string why;
    return decimal_value(token, lo, hi, value, why) || fail(why);
}
