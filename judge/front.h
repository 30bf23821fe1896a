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

// judge_files checks that input and output are files the checker can be
// given, runs it on them and judges the run.
Judgement judge_files(Task task, const std::string& input, const std::string& output);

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
