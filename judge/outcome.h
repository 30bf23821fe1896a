// What one task's reading of a finished checker run gives, before the
// messages are put together: the verdict, the reason for the jury, and the
// fixed text the contestant may see.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "verdict.h"

namespace judge {

struct Outcome {
    Verdict verdict = Verdict::judge_error;
    std::string reason;           // plain words for the jury
    std::string_view contestant;  // one of the texts below
};

// The contestant's texts carry no number at all: not the best value, not
// the input's numbers, not even the answer's own value, which is worked out
// from the jury's stones.
namespace says {
constexpr std::string_view accepted = "Accepted";
constexpr std::string_view no_output = "Wrong answer: no output (the answer file cannot be opened)";
constexpr std::string_view malformed = "Presentation error: the answer file holds a malformed number or ends too early";
constexpr std::string_view value_differs = "Wrong answer: the value of the listed stones is not the best value";
constexpr std::string_view out_of_range = "Wrong answer: a listed stone number is out of range";
constexpr std::string_view listed_twice = "Wrong answer: a stone number is listed twice";
constexpr std::string_view unreadable = "Presentation error: the answer file holds a malformed number or too few lines";
constexpr std::string_view component_count = "Wrong answer: wrong number of components";
constexpr std::string_view unknown_point = "Wrong answer: a point is no endpoint of any segment";
constexpr std::string_view repeated_component = "Wrong answer: two points name the same component";
constexpr std::string_view too_large = "Presentation error: the output is larger than 128 MiB";
constexpr std::string_view judge_error = "Judging failed: the checker gave no verdict; the jury has been told";
}  // namespace says

inline Outcome judge_error(std::string reason) { return {Verdict::judge_error, std::move(reason), says::judge_error}; }

// The reading of each checker's output with the exit code it ended with.
Outcome stones_outcome(std::string_view output, unsigned exit_code);
Outcome components_outcome(std::string_view output, unsigned exit_code);

// The shared cases: a report where none may stand (nothing when `report` is
// no report at all), text the checker never writes, and an exit code that
// does not go with the text.
std::optional<Outcome> stop_outcome(std::string_view report, unsigned exit_code, std::string_view where);
Outcome unexpected_output();
Outcome exit_mismatch(unsigned exit_code);

}  // namespace judge
