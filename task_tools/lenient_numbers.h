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
#pragma once
#include <string_view>

#include "number_reader.h"

class LenientNumbers : public NumberReader {
public:
    explicit LenientNumbers(std::string_view text) : text_(text) {}
    bool record(RecordValues values, int64_t lo, int64_t hi) override;
    bool at_end() override;

private:
    void skip_blanks();
    bool rest_of_line_blank();
    void pass_line_end();
    bool plain_record(RecordValues values, int64_t lo, int64_t hi);
    bool any_token(int64_t lo, int64_t hi, int64_t& value);

    std::string_view text_;
    size_t at_ = 0;
    int64_t here_ = 1;  // the line at at_
};
