/*
 * Parses checker output strictly and reports a refusal as false or nullopt. Lines cuts CR LF lines
 * off the front of a view, and the parsers that return text return views into the caller's buffer,
 * which must outlive them. parse_report combines these pieces and accepts a report only when
 * nothing follows its closing empty line.
 */
#include "checker_text.h"

namespace judge {

namespace {

constexpr std::size_t max_frame_lines = 257;

// starts_with and ends_with of their own: the bridge also builds as one file
// under C++17 (the judges' compilers' default), which lacks the members.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool ends_with(std::string_view s, std::string_view suffix)
{
    // The size test comes first: for a shorter s the subtraction would wrap and substr would
    // throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_upper_hex(std::string_view s, std::size_t n)
{
    if (s.size() != n)
        return false;
    for (char c : s)
        if (!is_digit(c) && !(c >= 'A' && c <= 'F'))
            return false;
    return true;
}

// address_line: "  0x" and eight upper-case hex digits.
std::optional<std::string_view> address_line(std::string_view line)
{
    if (!starts_with(line, "  0x") || !is_upper_hex(line.substr(4), 8))
        return std::nullopt;
    return line.substr(4);
}

}  // namespace

bool Lines::take(std::string_view& line)
{
    std::size_t end = rest_.find("\r\n");
    if (end == std::string_view::npos)
        return false;
    std::string_view candidate = rest_.substr(0, end);
    // "a\r\r\n" is refused here, since the candidate "a\r" keeps a stray CR. On failure neither
    // line nor rest_ has changed, which parse_report relies on.
    if (candidate.find_first_of("\r\n") != std::string_view::npos)
        return false;
    line = candidate;
    rest_.remove_prefix(end + 2);
    return true;
}

bool Lines::take_if(std::string_view expected)
{
    // Reading from a copy leaves the position alone when the line differs.
    Lines copy = *this;
    std::string_view line;
    if (!copy.take(line) || line != expected)
        return false;
    *this = copy;
    return true;
}

std::optional<int32_t> parse_int(std::string_view text, int32_t lo, int32_t hi)
{
    bool negative = starts_with(text, "-");
    std::string_view digits = text.substr(negative ? 1 : 0);
    // Refuses "007" and "-0". Ten digits cover int32_t and keep the sum below well inside int64_t.
    if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        if (!is_digit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    if (value < lo || value > hi)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool is_fixed_real(std::string_view text)
{
    // Two decimals in fixed form carry at most 36 integer digits; larger
    // values switch to the scientific form.
    std::string_view s = text.substr(starts_with(text, "-") ? 1 : 0);
    // For "12.34" the point is at 2 and the size is 5, so exactly two decimals follow.
    std::size_t point = s.find('.');
    if (point == std::string_view::npos || point == 0 || point > 36 || s.size() != point + 3)
        return false;
    if (s[0] == '0' && point > 1)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != point && !is_digit(s[i]))
            return false;
    return true;
}

std::optional<std::string_view> between(std::string_view line, std::string_view prefix, std::string_view suffix)
{
    // The length test stops prefix and suffix from overlapping in a short line.
    if (line.size() < prefix.size() + suffix.size() || !starts_with(line, prefix) || !ends_with(line, suffix))
        return std::nullopt;
    return line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
}

std::optional<unsigned> parse_report(std::string_view text)
{
    Lines lines(text);
    std::string_view head, line;
    if (!lines.take(head) || !starts_with(head, "Runtime error "))
        return std::nullopt;
    head.remove_prefix(14);
    std::size_t at = head.find(" at 0x");
    if (at == std::string_view::npos || !is_upper_hex(head.substr(at + 6), 8))
        return std::nullopt;
    std::optional<int32_t> number = parse_int(head.substr(0, at), 1, 65535);
    if (!number || !lines.take(line) || address_line(line) != head.substr(at + 6))
        return std::nullopt;
    std::size_t frames = 0;
    // The loop also takes the first line that is no address, which must be the empty one. If the
    // text ends early, line still holds the last frame and the test below refuses it.
    while (lines.take(line) && address_line(line))
        ++frames;
    if (frames < 1 || frames > max_frame_lines || !line.empty() || !lines.done())
        return std::nullopt;
    return static_cast<unsigned>(*number);
}

bool exit_matches(unsigned code, unsigned number)
{
    // Number 1000 has low byte 232, so 1000 and 232 both match; 256 has low byte 0, so 256 and 255
    // match.
    unsigned low = number & 0xFF;
    return code == number || code == (low != 0 ? low : 255u);
}

}  // namespace judge
