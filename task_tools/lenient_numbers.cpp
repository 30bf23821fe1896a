#include "lenient_numbers.h"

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

// full_record reads any record, of any layout, and words its fault.
bool LenientNumbers::full_record(RecordValues values, int64_t lo, int64_t hi)
{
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
