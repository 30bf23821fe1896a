#include "lenient_numbers.h"

#include <cstring>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr size_t longest_token = 255;  // the checker reads a longer one as two

}  // namespace

// pass_line_end steps over one line end at at_: LF, CR LF or a lone CR.
void LenientNumbers::pass_line_end()
{
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
        ++at_;
    ++at_;
    ++here_;
}

void LenientNumbers::skip_blanks()
{
    while (at_ < text_.size() && is_blank(text_[at_])) {
        if (text_[at_] == '\n' || text_[at_] == '\r')
            pass_line_end();
        else
            ++at_;
    }
}

// rest_of_line_blank: after a record, only spaces and TABs may stand before
// the line end; the line end is passed.
bool LenientNumbers::rest_of_line_blank()
{
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
        ++at_;
    if (at_ == text_.size())
        return true;
    if (text_[at_] == '\n' || text_[at_] == '\r') {
        pass_line_end();
        return true;
    }
    return fail_at(here_, "text after the record's last integer on its line (the checker skips it)");
}

namespace {

// digit_run: how many of the 8 bytes at p are decimal digits in a row, from
// the first, and their value. The digits are worked out 8 at a time (loaded
// little-endian: the first byte is the lowest): each byte less '0' must be
// below 10, and the value is gathered by pairs.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "digit_run loads the first byte as the lowest");
[[gnu::always_inline]] inline unsigned digit_run(const char* p, uint64_t& value)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    uint64_t a = w ^ 0x3030303030303030u;  // a digit byte becomes 0..9
    uint64_t other = (a | ((a & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u)) & 0x8080808080808080u;
    unsigned n = other == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(other)) / 8;
    if (n == 0)
        return 0;
    a <<= 8 * (8 - n);  // zeros lead
    a = (a * 10 + (a >> 8)) & 0x00FF00FF00FF00FFu;
    a = (a * 100 + (a >> 16)) & 0x0000FFFF0000FFFFu;
    value = (a * 10000 + (a >> 32)) & 0xFFFFFFFFu;
    return n;
}

// plain_integer reads at p a sign and 1 to 12 digits within lo..hi, as
// decimal_value reads them; false for anything else, which the full reading
// takes.
[[gnu::always_inline]] inline bool plain_integer(const char*& p, const char* end, int64_t lo, int64_t hi, int64_t& value)
{
    bool minus = *p == '-';
    const char* digits = p + (minus || *p == '+');
    const char* q = digits;
    uint64_t v = 0;
    if (end - q >= 8)
        q += digit_run(q, v);
    if (q - digits == 8 || end - digits < 8) {
        for (unsigned d; q < end && q - digits <= 12 && (d = static_cast<unsigned char>(*q) - unsigned{'0'}) <= 9; ++q)
            v = v * 10 + d;
    }
    // What follows the digits is for the caller to judge.
    std::ptrdiff_t count = q - digits;
    if (count == 0 || count > 12)
        return false;
    int64_t signed_value = minus ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    if (signed_value < lo || signed_value > hi)
        return false;
    value = signed_value;
    p = q;
    return true;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// plain_record reads the record at at_ the fast way when it is what nearly
// every record of a jury's file is: it starts right there, its integers
// are plain ones apart by spaces or TABs on one line, and only spaces or
// TABs follow them before the line end. Anything else changes nothing and
// is left to the full reading, which finds the same values or words the
// fault.
bool LenientNumbers::plain_record(RecordValues values, int64_t lo, int64_t hi)
{
    const char* p = text_.data() + at_;
    const char* end = text_.data() + text_.size();
    if (p == end || is_blank(*p))
        return false;
    // A token goes on up to a blank, so each integer must end at one: a
    // space or TAB before the next, a line end or the end after the last.
    for (size_t k = 0; k < values.size(); ++k) {
        if (k > 0) {
            if (p == end || !is_space(*p))
                return false;
            while (++p < end && is_space(*p)) {
            }
            if (p == end)
                return false;
        }
        if (!plain_integer(p, end, lo, hi, values[k]))
            return false;
    }
    while (p < end && is_space(*p))
        ++p;
    int64_t lines = 0;
    if (p < end) {
        if (*p != '\n' && *p != '\r')
            return false;
        p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        lines = 1;
    }
    line_ = here_;
    here_ += lines;
    at_ = static_cast<size_t>(p - text_.data());
    return true;
}

// any_token reads the token at at_ whatever it holds, and words its fault.
bool LenientNumbers::any_token(int64_t lo, int64_t hi, int64_t& value)
{
    size_t end = at_;
    while (end < text_.size() && !is_blank(text_[end]))
        ++end;
    std::string_view token = text_.substr(at_, end - at_);
    at_ = end;
    std::string why;
    if (token.size() > longest_token)
        return fail_at(here_, "a token of more than 255 bytes");
    return decimal_value(token, lo, hi, value, why) || fail_at(here_, why);
}

bool LenientNumbers::record(RecordValues values, int64_t lo, int64_t hi)
{
    if (fault_)
        return false;
    if (plain_record(values, lo, hi))
        return true;
    skip_blanks();
    line_ = here_;
    for (size_t found = 0; found < values.size(); ++found) {
        skip_blanks();
        if (at_ == text_.size())
            return fail_at(here_, "the file ends where an integer is due: expected " +
                                      std::to_string(values.size()) + ", found " + std::to_string(found));
        if (!any_token(lo, hi, values[found]))
            return false;
    }
    return rest_of_line_blank();
}

bool LenientNumbers::at_end()
{
    if (fault_)
        return false;
    skip_blanks();
    return at_ == text_.size() || fail_at(here_, "text after the last record");
}
