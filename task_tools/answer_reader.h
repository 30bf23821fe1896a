// AnswerReader: an answer file read exactly as a checker reads it, so that a
// drawing marks the numbers the checker sees.
//
// The rules are the run-time library's: an integer token is what
// convert_token accepts, at most 255 bytes, ended by a blank, TAB, CR or LF;
// separators before it are skipped. Reading at the very end of the text is
// a fault (the library's error 106); reading after trailing separators
// gives 0 without a fault. line_end discards the rest of the line, which
// ends at LF, at CR LF or at a lone CR. After a fault every read gives 0
// and the fault stays until taken, as the library's pending error does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "int_text.h"

class AnswerReader {
public:
    explicit AnswerReader(std::string text) : text_(std::move(text)) {}

    int32_t read_int()
    {
        if (fault_)
            return 0;
        if (at_ == text_.size()) {
            fault_ = true;
            return 0;
        }
        while (at_ < text_.size() && is_separator(text_[at_]))
            ++at_;
        if (at_ == text_.size())
            return 0;
        size_t start = at_;
        while (at_ < text_.size() && at_ - start < 255 && !is_separator(text_[at_]))
            ++at_;
        int32_t value = 0;
        if (!convert_token(std::string_view(text_).substr(start, at_ - start), value)) {
            fault_ = true;
            return 0;
        }
        return value;
    }

    void line_end()
    {
        if (fault_)
            return;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '\n')
                return;
            if (c == '\r') {
                if (at_ < text_.size() && text_[at_] == '\n')
                    ++at_;
                return;
            }
        }
    }

    // take_fault: whether a read failed since the last call; clears it.
    bool take_fault()
    {
        bool f = fault_;
        fault_ = false;
        return f;
    }

private:
    static bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    std::string text_;
    size_t at_ = 0;
    bool fault_ = false;
};
