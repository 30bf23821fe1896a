// NumberReader: the numbers of a task's input file, read record by record,
// as a task's input rules see them. Two layouts read the same records:
// StrictLines (strict_lines.h), the writer's exact layout the input
// validators demand, and LenientNumbers (lenient_numbers.h), any layout the
// checker reads the same way, which the judge bridge accepts from a jury.
//
// Contracts:
// - Nothing throws. The first fault is kept as (line, reason), lines counted
//   from 1; after it every read returns false and the values mean nothing.
// - A record is one item of the input (N, a stone, a segment): exactly the
//   asked count of integers, each within lo..hi, and it ends a line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct InputFault {
    int64_t line;
    std::string why;
};

// RecordValues: where a record's integers go, an array of their count. Not
// std::span: the one-file checker source, which holds these readers, is
// compiled as C++17 by the judges.
class RecordValues {
public:
    template <size_t n>
    RecordValues(int64_t (&values)[n]) : data_(values), size_(n)
    {
    }
    size_t size() const { return size_; }
    int64_t& operator[](size_t k) const { return data_[k]; }

private:
    int64_t* data_;
    size_t size_;
};

class NumberReader {
public:
    virtual ~NumberReader() = default;

    // record fills values with the next record; false on a fault.
    virtual bool record(RecordValues values, int64_t lo, int64_t hi) = 0;

    // at_end: false (a fault) when anything the layout refuses follows the
    // last record.
    virtual bool at_end() = 0;

    // line: where the last record read stands.
    int64_t line() const { return line_; }

    // fail keeps a fault at the last record's line, unless one is kept
    // already; always false, so a rule can `return in.fail(...)`.
    bool fail(std::string why) { return fail_at(line_, std::move(why)); }
    bool fail_at(int64_t line, std::string why)
    {
        if (!fault_)
            fault_ = InputFault{line, std::move(why)};
        return false;
    }

    const std::optional<InputFault>& fault() const { return fault_; }

protected:
    int64_t line_ = 0;
    std::optional<InputFault> fault_;
};

// read_count reads the record of one integer N, a count of items in 0..max.
inline bool read_count(NumberReader& in, int64_t max, int64_t& n)
{
    int64_t v[1] = {0};
    if (!in.record(v, INT32_MIN, INT32_MAX))
        return false;
    n = v[0];
    if (n < 0 || n > max)
        return in.fail("N = " + std::to_string(n) + " is outside 0.." + std::to_string(max));
    return true;
}

// decimal_value converts a token of an optional sign and decimal digits
// (the caller has refused any other form it does not allow) within lo..hi;
// false with the reason in why.
bool decimal_value(std::string_view token, int64_t lo, int64_t hi, int64_t& value, std::string& why);
