// stones_check writes, in this order: the reading line; while it reads the
// answer, at most one order warning and then either a range or repetition
// message (the end of the run) or "...loetud"; then "OK" or the best value
// and the answer's value. Every such run exits 0. A run-time error stop
// writes its report and exits with its number; only a stop while the answer
// file is open and read can be the contestant's.
#include <string>

#include "checker_text.h"
#include "outcome.h"

namespace judge {

namespace {

constexpr std::string_view reading_line = "v\x84ljundafaili lugemine...";
constexpr std::string_view read_line = "...loetud";
constexpr std::string_view order_warning = "kivide numbrid pole kasvavas j\x84rjekorras";
constexpr std::string_view range_message = "kivi number pole vahemikus [1..N]";
constexpr std::string_view repetition_prefix = "kivi number #";
constexpr std::string_view repetition_suffix = " on sisendis topelt";
constexpr int32_t max_stones = 1000;

// The run-time error numbers of a stop while the answer file is opened and
// read: file and path not found and access denied come from opening it,
// 106 from a malformed number or a file that ends where a number is due.
// After the order warning the file is open and numbers were read from it,
// so a stop can no longer be one of opening it.
Outcome answer_stop(unsigned number, bool warned)
{
    std::string n = std::to_string(number);
    switch (number) {
    case 2:
    case 3:
    case 5:
        if (warned)
            return judge_error("run-time error " + n + " after the answer file was read from");
        return {Verdict::wrong, "the answer file cannot be opened (run-time error " + n + ")", says::no_output};
    case 106:
        return {Verdict::presentation, "malformed or missing number in the answer file (run-time error 106)",
                says::malformed};
    default:
        return judge_error("run-time error " + n +
                           " while the answer file was read: a device, write or checker fault, not the answer's");
    }
}

// An answer-phase line that ends the run with exit code 0.
Outcome listed_number_fault(std::string_view line, const Lines& lines, unsigned exit_code)
{
    Outcome fault;
    if (line == range_message) {
        fault = {Verdict::wrong, "a listed stone number is out of range", says::out_of_range};
    } else if (auto k = between(line, repetition_prefix, repetition_suffix); k && parse_int(*k, 1, max_stones)) {
        fault = {Verdict::wrong, "stone number " + std::string(*k) + " is listed twice", says::listed_twice};
    } else {
        return unexpected_output();
    }
    if (!lines.done())
        return unexpected_output();
    return exit_code == 0 ? fault : exit_mismatch(exit_code);
}

// verdict_lines: "OK", or the best value and then the answer's value.
Outcome verdict_lines(Lines lines, unsigned exit_code)
{
    if (auto stop = stop_outcome(lines.rest(), exit_code, "after the answer was read"))
        return *stop;
    std::string_view best, value;
    Outcome verdict;
    if (!lines.take(best))
        return unexpected_output();
    if (best == "OK") {
        verdict = {Verdict::accepted, "the answer reaches the best value", says::accepted};
    } else if (is_fixed_real(best)) {
        if (auto stop = stop_outcome(lines.rest(), exit_code, "while the verdict was written"))
            return *stop;
        if (!lines.take(value) || !is_fixed_real(value))
            return unexpected_output();
        verdict = {Verdict::wrong,
                   "the answer's value differs from the best: best " + std::string(best) + ", answer " +
                       std::string(value),
                   says::value_differs};
    } else {
        return unexpected_output();
    }
    if (!lines.done())
        return stop_outcome(lines.rest(), exit_code, "after the verdict").value_or(unexpected_output());
    return exit_code == 0 ? verdict : exit_mismatch(exit_code);
}

// answer_phase: what follows the reading line and the order warning.
Outcome answer_phase(Lines lines, unsigned exit_code, bool warned)
{
    if (auto number = parse_report(lines.rest()))
        return exit_matches(exit_code, *number) ? answer_stop(*number, warned) : exit_mismatch(exit_code);
    std::string_view line;
    if (!lines.take(line))
        return unexpected_output();
    if (line != read_line)
        return listed_number_fault(line, lines, exit_code);
    return verdict_lines(lines, exit_code);
}

}  // namespace

Outcome stones_outcome(std::string_view output, unsigned exit_code)
{
    Lines lines(output);
    if (!lines.take_if(reading_line))
        return stop_outcome(output, exit_code, "before the answer was read: the input file").value_or(unexpected_output());
    bool warned = lines.take_if(order_warning);
    Outcome outcome = answer_phase(lines, exit_code, warned);
    if (warned)
        outcome.reason += "; the numbers were not in increasing order";
    return outcome;
}

}  // namespace judge
