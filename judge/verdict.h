// The verdict of one checker run, as a pure function of what a judge can see
// of it: the checker's standard output bytes and how the process ended.
//
// Contracts:
// - judge_run never fails and never allocates more than a bounded amount:
//   every message is UTF-8 with LF line ends, no control bytes but LF, and at
//   most max_message_bytes long.
// - The output is read whole and strictly: every line one the checker
//   writes, in its order, ending CR LF, with the exit code that goes with it.
//   A run that cannot be told apart from a fault of the jury or of the
//   system (a signal, a timeout, cut output, unexpected text or exit code) is
//   judge_error, never a contestant's verdict. The whole table is in
//   docs/bridge.md ("Verdicts").
// - contestant_message never shows jury data (the best value, input numbers)
//   nor a path: it is one fixed sentence per verdict and cause.
// - The exit code of a run-time error stop may come as the full number
//   (Windows) or as Linux's 8-bit status; both are accepted.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace judge {

enum class Task { stones, components };

enum class Verdict { accepted, wrong, presentation, judge_error };

// RunEnd: how the checker process ended.
struct RunEnd {
    enum class How {
        exited,      // code holds the exit status
        signalled,   // code holds the signal number (or the Windows exception code)
        timed_out,   // killed at the time limit
        not_started  // the checker could not be started at all
    };
    How how = How::exited;
    unsigned code = 0;
    bool output_cut = false;  // more output arrived than the capture bound
};

struct Judgement {
    Verdict verdict = Verdict::judge_error;
    std::string judge_message;       // for the jury: the checker's full text, converted
    std::string contestant_message;  // short, safe to show to the contestant
};

constexpr std::size_t max_message_bytes = 4096;

// No real run of either checker writes more than this (the longest is a
// run-time error report with its 257 frame lines): a capture may stop here,
// and any longer output is judge_error.
constexpr std::size_t max_checker_output = 8192;

Judgement judge_run(Task task, std::string_view output, RunEnd end);

std::string_view verdict_name(Verdict v);  // "accepted", "wrong", ...

}  // namespace judge
