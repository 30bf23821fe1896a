// StepwiseNumbers: the jury-input layout read byte by byte, token by token,
// as the lenient reader read it before it took plain records the fast way:
// the model the tests and the fuzz target hold LenientNumbers to.
#pragma once
#include <string>
#include <string_view>

#include "number_reader.h"

namespace stepwise_detail {
// Only these four bytes separate tokens; any other control byte, such as a form feed, becomes part
// of a token and reaches decimal_value.
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace stepwise_detail

// at_ and here_ move forward together through the text, and record and at_end both refuse to go on
// once fault_ is set. The text is held as a view, so the caller's buffer must outlive the reader.
class StepwiseNumbers : public NumberReader {
public:
    explicit StepwiseNumbers(std::string_view text) : text_(text) {}

    // On failure, values ahead of the bad token may already be written, so the caller must not use
    // them.
    bool record(RecordValues values, int64_t lo, int64_t hi) override
    {
        if (fault_)
            return false;
        skip_blanks();
        // Set after the blanks are skipped, so line_ names the line of the record's first integer
        // even when later ones stand further down.
        line_ = here_;
        for (size_t found = 0; found < values.size(); ++found) {
            // This crosses line ends, so a record of three may be spread out as "1", then "2 3".
            skip_blanks();
            if (at_ == text_.size())
                return fail_at(here_, "the file ends where an integer is due: expected " +
                                          std::to_string(values.size()) + ", found " + std::to_string(found));
            size_t end = at_;
            while (end < text_.size() && !stepwise_detail::is_blank(text_[end]))
                ++end;
            std::string_view token = text_.substr(at_, end - at_);
            at_ = end;
            std::string why;
            if (token.size() > 255)
                return fail_at(here_, "a token of more than 255 bytes");
            if (!decimal_value(token, lo, hi, values[found], why))
                return fail_at(here_, why);
        }
        // skip_blanks would not do here: it would pass the line end and hide whether the next text
        // shares the record's line.
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
        if (at_ == text_.size())
            return true;
        if (text_[at_] == '\n' || text_[at_] == '\r') {
            // Takes a single line end; blank lines after it are left for the next record or
            // at_end.
            pass_line_end();
            return true;
        }
        return fail_at(here_, "text after the record's last integer on its line (the checker skips it)");
    }

    bool at_end() override
    {
        if (fault_)
            return false;
        skip_blanks();
        return at_ == text_.size() || fail_at(here_, "text after the last record");
    }

private:
    // at_ must stand on a carriage return or a line feed. The pair "\r\n" counts as one line and a
    // lone "\r" as one too, so "\r\n\r" adds 2 to here_.
    void pass_line_end()
    {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
            ++at_;
        ++at_;
        ++here_;
    }
    void skip_blanks()
    {
        while (at_ < text_.size() && stepwise_detail::is_blank(text_[at_])) {
            if (text_[at_] == '\n' || text_[at_] == '\r')
                pass_line_end();
            else
                ++at_;
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    // One more than the line ends passed so far.
    int64_t here_ = 1;
};
