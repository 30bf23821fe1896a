// Reading a checker's standard output back, strictly: whole CR LF lines,
// numbers exactly as the run-time library writes them, and the run-time
// error report. Anything a checker cannot write fails to parse.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace judge {

// Lines walks CR LF lines. A line holding a CR or LF of its own, or a last
// line without its CR LF, is never taken.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool done() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    // take gives the next whole line without its CR LF.
    bool take(std::string_view& line);
    // take_if takes the next line only when it is `expected`.
    bool take_if(std::string_view expected);

private:
    std::string_view rest_;
};

// parse_int reads decimal text as the library writes an integer: "-" for a
// negative value, no leading zeros, no "+", within [lo, hi].
std::optional<int32_t> parse_int(std::string_view text, int32_t lo, int32_t hi);

// is_fixed_real: a real as written with two decimals in fixed form.
bool is_fixed_real(std::string_view text);

// between takes the text between a known prefix and suffix of `line`.
std::optional<std::string_view> between(std::string_view line, std::string_view prefix, std::string_view suffix);

// parse_report gives the error number when the whole of `text` is one
// run-time error report: "Runtime error N at 0xA", "  0xA" with the same
// eight hex digits, one to 257 frame lines "  0xF", and an empty line.
std::optional<unsigned> parse_report(std::string_view text);

// exit_matches: `code` is how run-time error `number` shows as an exit
// status, on Windows (the full number) or on Linux (8 bits, where a number
// whose low byte is 0 shows as 255).
bool exit_matches(unsigned code, unsigned number);

}  // namespace judge
