// LenientNumbers: any layout the checkers read the same way, as judges' test
// files come: blanks (space, TAB, CR, LF) of any number between the
// integers of a record, which may spread over lines; a line ending in LF,
// CR LF or a lone CR; blanks and blank lines after the last record; no line
// end needed at the end of the file. An integer is an optional sign and
// decimal digits, leading zeros allowed.
//
// Only the values and the count of integers decide, so what the checker
// would read differently from the writer's intent is a fault: text after a
// record on its last line (the checker skips it), a token of more than 255
// bytes (the checker splits it), and anything but blanks after the last
// record.
//
// The class is final and its record inline, so that a task's rules read
// through a LenientNumbers& take the plain records without a call.
#pragma once
#include <string_view>

#include "decimal_words.h"
#include "number_reader.h"

class LenientNumbers final : public NumberReader {
public:
    explicit LenientNumbers(std::string_view text)
        : text_(text), limit_(text.size() > 16 ? text.data() + text.size() - 16 : text.data())
    {
    }
    [[gnu::always_inline]] bool record(RecordValues values, int64_t lo, int64_t hi) override
    {
        return !fault_ && (plain_record(values, lo, hi) || full_record(values, lo, hi));
    }
    bool at_end() override;

private:
    bool plain_record(RecordValues values, int64_t lo, int64_t hi);
    bool plain_integer(const char*& p, int64_t lo, int64_t hi, int64_t& value);
    static bool within(int64_t number, int64_t lo, int64_t hi, int64_t& value);
    bool plain_record_end(const char* p);
    bool full_record(RecordValues values, int64_t lo, int64_t hi);
    void skip_blanks();
    bool rest_of_line_blank();
    void pass_line_end();
    bool any_token(int64_t lo, int64_t hi, int64_t& value);

    std::string_view text_;
    const char* limit_;  // plain integers start before it, so that their digits have 16 bytes to read
    size_t at_ = 0;
    int64_t here_ = 1;  // the line at at_
};

// plain_record reads the record at at_ the fast way when it is what nearly
// every record of a jury's file is: its integers are plain ones (a sign and
// 1 to 12 digits) on the line at at_, apart by spaces or TABs, and only
// spaces or TABs follow them before the line end, all of it before the last
// 16 bytes. Anything else changes nothing and is left to the full reading,
// which finds the same values or words the fault.
[[gnu::always_inline]] inline bool LenientNumbers::plain_record(RecordValues values, int64_t lo, int64_t hi)
{
    const char* p = text_.data() + at_;
    if (!plain_integer(p, lo, hi, values[0]))
        return false;
#pragma GCC unroll 4
    for (size_t k = 1; k < values.size(); ++k) {
        // A token goes on up to a blank, so each integer must end at one.
        if (*p != ' ' && *p != '\t')
            return false;
        if (!plain_integer(++p, lo, hi, values[k]))
            return false;
    }
    return plain_record_end(p);
}

// plain_integer reads the integer at p, after spaces or TABs, and steps past
// its digits, to the byte after them: no digit, and never the text's end.
[[gnu::always_inline]] inline bool LenientNumbers::plain_integer(const char*& p, int64_t lo, int64_t hi,
                                                                int64_t& value)
{
    if (p >= limit_)
        return false;
    uint64_t number = 0;
    if (static_cast<unsigned char>(*p) >= '0')
        return decimal_words::digits(p, number) && within(static_cast<int64_t>(number), lo, hi, value);
    // A blank, a sign, or no integer.
    while (*p == ' ' || *p == '\t')
        if (++p == limit_)
            return false;
    bool minus = *p == '-';
    p += minus || *p == '+';
    return decimal_words::digits(p, number) &&
           within(minus ? -static_cast<int64_t>(number) : static_cast<int64_t>(number), lo, hi, value);
}

// within: value is number, true when that lies in lo..hi.
[[gnu::always_inline]] inline bool LenientNumbers::within(int64_t number, int64_t lo, int64_t hi, int64_t& value)
{
    value = number;
    return number >= lo && number <= hi;
}

// plain_record_end: after the record's last digits at p, spaces or TABs and
// a line end, or the text's end; the record is taken.
[[gnu::always_inline]] inline bool LenientNumbers::plain_record_end(const char* p)
{
    const char* end = text_.data() + text_.size();
    while (*p == ' ' || *p == '\t')
        if (++p == end)
            break;
    int64_t lines = 0;
    if (p < end) {
        if (*p == '\n') {
            ++p;
        } else if (*p == '\r') {
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else {
            return false;
        }
        lines = 1;
    }
    line_ = here_;
    here_ += lines;
    at_ = static_cast<size_t>(p - text_.data());
    return true;
}
