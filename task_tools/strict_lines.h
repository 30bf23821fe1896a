// StrictLines: the writer's exact layout, which the input validators demand.
//
// Lines of decimal integers, one space between two of them, none before the
// first or after the last, every line (the last included) ended by a single
// LF, one record per line and nothing after the last line. An integer is an
// optional '-' and digits, without leading zeros, and never "-0".
#pragma once
#include <string_view>

#include "number_reader.h"

class StrictLines : public NumberReader {
public:
    explicit StrictLines(std::string_view text) : text_(text) {}
    bool record(RecordValues values, int64_t lo, int64_t hi) override;
    bool at_end() override;

private:
    bool integer(std::string_view token, int64_t lo, int64_t hi, int64_t& value);

    std::string_view text_;
    size_t at_ = 0;
};
