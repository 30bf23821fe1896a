// What the four protocol front ends share: the bridge's own checks of the
// files it is given, the checker run and its verdict, and the plain helpers
// for writing results.
//
// Contracts:
// - judge_files never fails: every fault of the bridge's own input or of
//   the run is a judge_error Judgement whose judge_message says why.
// - Every text returned here is valid UTF-8 without control bytes but LF.
#pragma once
#include <string>
#include <string_view>

#include "verdict.h"

namespace judge {

// Bridge: which checker this executable holds and its name for messages.
struct Bridge {
    Task task;
    std::string_view name;
};

// The fronts; each is the whole life of one call and returns the exit code.
int testlib_front(const Bridge& bridge, int argc, char** argv);
int kattis_front(const Bridge& bridge, int argc, char** argv);
int cms_front(const Bridge& bridge, int argc, char** argv);
int ejudge_front(const Bridge& bridge, int argc, char** argv);

// As testlib does, a contestant's output above this size is a presentation
// error before anything of it is read: the checker reads about 3.4 s per
// GiB, and any size must give a verdict within the time limit.
constexpr unsigned long long max_contestant_output = 128ull << 20;

// judge_files checks the jury's input (a usable file the task's input rules
// allow: a judge error otherwise) and the contestant's output (a readable
// file of at most max_contestant_output bytes: the contestant's verdict
// otherwise, without a run), runs the checker on them and judges the run.
Judgement judge_files(Task task, const std::string& input, const std::string& output);

// contestant_verdict: a verdict the bridge gives without a run, for a fault
// of the contestant's output.
Judgement contestant_verdict(Verdict verdict, std::string_view contestant, const std::string& reason);

// bridge_error: a judge error for a fault of the bridge's own input.
Judgement bridge_error(std::string reason);

// shown_name: a file name for a message, every byte outside printable ASCII
// written as \xNN, so that the message stays UTF-8 whatever the name holds.
std::string shown_name(std::string_view name);

// write_file writes text to path (created or replaced); false with the
// reason in error when it cannot.
bool write_file(const std::string& path, std::string_view text, std::string& error);

// binary_standard_streams: standard output and error pass bytes unchanged
// (no LF to CR LF on Windows).
void binary_standard_streams();

// say writes text and a line end to standard error.
void say(std::string_view text);

}  // namespace judge
