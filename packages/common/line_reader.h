// LineReader: the strict reading both input validators share.
//
// A valid file is exactly what the task's own writer produces: lines of
// decimal integers, one space between two of them, none before the first or
// after the last, every line (the last included) ended by a single LF, and
// nothing after the last line. An integer is an optional '-' and digits,
// without leading zeros, and never "-0". Any other byte stops the reading
// with the line number (from 1) and the reason; the caller exits with the
// verdict.
#pragma once
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

struct Invalid {
    int64_t line;
    std::string why;
};

class LineReader {
public:
    explicit LineReader(std::istream& in) : text_(std::istreambuf_iterator<char>(in), {}) {}

    int64_t line() const { return line_; }

    // count reads a line of one integer N, a count of items in 0..max.
    int64_t count(int64_t max)
    {
        int64_t n = numbers(1, INT32_MIN, INT32_MAX)[0];
        if (n < 0 || n > max)
            fail("N = " + std::to_string(n) + " is outside 0.." + std::to_string(max));
        return n;
    }

    // numbers reads the next line, which must hold exactly `count` integers,
    // each within lo..hi.
    std::vector<int64_t> numbers(size_t count, int64_t lo, int64_t hi)
    {
        ++line_;
        if (at_ == text_.size())
            fail("missing: the file ends before this line");
        size_t end = text_.find('\n', at_);
        if (end == std::string::npos)
            fail("the last line does not end with a line feed");
        std::string_view row(text_.data() + at_, end - at_);
        at_ = end + 1;
        std::vector<int64_t> out;
        size_t from = 0;
        while (true) {
            size_t space = row.find(' ', from);
            out.push_back(integer(row.substr(from, space == std::string::npos ? space : space - from), lo, hi));
            if (space == std::string::npos)
                break;
            from = space + 1;
        }
        if (out.size() != count)
            fail("expected " + std::to_string(count) + " integer" + (count == 1 ? "" : "s") + ", found " +
                 std::to_string(out.size()));
        return out;
    }

    // at_end: nothing may follow the last line.
    void at_end()
    {
        if (at_ != text_.size())
            throw Invalid{line_ + 1, "text after the last line"};
    }

    [[noreturn]] void fail(const std::string& why) const { throw Invalid{line_, why}; }

private:
    int64_t integer(std::string_view token, int64_t lo, int64_t hi) const
    {
        if (token.empty())
            fail("an empty field (two spaces, or a space at either end of the line)");
        std::string_view digits = token[0] == '-' ? token.substr(1) : token;
        for (char c : token)
            if (c == '\r')
                fail("a carriage return (lines end with a line feed alone)");
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            fail("\"" + std::string(token) + "\" is not a decimal integer");
        if (digits.size() > 1 && digits[0] == '0')
            fail("\"" + std::string(token) + "\" has a leading zero");
        if (token == "-0")
            fail("\"-0\" is written 0");
        if (digits.size() > 12)
            fail(std::string(token) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        int64_t v = std::stoll(std::string(token));
        if (v < lo || v > hi)
            fail(std::string(token) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return v;
    }

    std::string text_;
    size_t at_ = 0;
    int64_t line_ = 0;
};
