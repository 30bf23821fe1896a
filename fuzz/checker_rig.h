// The rig of the checker targets: a built checker (sanitized) runs as a
// child process per input, in a work folder holding one fixed file, with
// the fuzz bytes as the other file (the answer, or the input). A stop ends
// only the child.
//
// Contracts:
// - start_rig takes the checker's path from the flag --checker=PATH
//   (libFuzzer leaves flags that start with "--" alone) and writes the fixed
//   file; the checker always runs as `checker input answer`.
// - run_checker aborts the target, so that libFuzzer keeps the input, when
//   the run writes anything to standard error (where a sanitizer reports),
//   ends by a signal or does not end within the time limit.
// - compare aborts unless the run ended exactly as expected: the expected
//   lines byte for byte, then the run-time error report when one is due (its
//   shape checked, its number compared), nothing else, and the exit code.
#pragma once
#include <string>
#include <string_view>

struct Outcome {
    std::string out;
    int exit_code = 0;
};

struct Expected {
    std::string lines;   // what the checker writes before it ends
    int report = 0;      // run-time error number of a report after them; 0 for none
    int exit_code = 0;
};

void start_rig(int* argc, char*** argv, std::string_view fixed_name, std::string_view fixed_bytes);

Outcome run_checker(std::string_view fuzzed_name, std::string_view bytes);

void compare(const Outcome& run, const Expected& expected);

// is_report: the whole of `s` is a well-formed run-time error report of `number`.
bool is_report(std::string_view s, int number);

[[noreturn]] void reject_run(const char* what, const Outcome& run, const Expected* expected);

// line: text followed by CR LF, as every message of the checkers ends.
inline std::string line(std::string_view text) { return std::string(text) + "\r\n"; }
