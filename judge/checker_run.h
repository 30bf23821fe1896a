// The checker's own flow, run so that nothing it does can take the bridge
// down with it, and seen only as a judge would see it: the bytes it wrote to
// standard output and how it ended.
//
// Contracts:
// - run_checker runs the linked checker's main body on exactly two
//   arguments, input and answer, with standard input empty. Its standard
//   output (and error) is captured up to output_bound bytes; more cuts the
//   run (RunEnd::output_cut) and ends it.
// - The run ends at time_limit seconds at the latest (RunEnd::timed_out).
// - When the checker cannot be run at all (not started, or its end not
//   seen), end.how is not_started and failure says why; nothing else is
//   ever reported through failure.
// - Linux: the flow in this process (see checker_run_posix.cpp), which
//   works once per process, else a forked child. Windows: this executable
//   started again with a marker in its environment (enter_checker_if_asked).
#pragma once
#include <cstddef>
#include <string>

#include "verdict.h"

namespace judge {

struct RunLimits {
    double time_limit = 10.0;            // seconds
    std::size_t output_bound = max_checker_output;
};

struct CheckerRun {
    std::string output;
    RunEnd end;
    std::string failure;  // why the checker could not be run
};

CheckerRun run_checker(const std::string& input, const std::string& answer, const RunLimits& limits);

// enter_checker_if_asked: on Windows, when this process is the checker run
// that run_checker started, runs the checker's flow and never returns.
// Elsewhere, and in the bridge itself, it returns at once.
void enter_checker_if_asked(int argc, char** argv);

// bridge_signals sets the bridge's own signal dispositions, once at start.
void bridge_signals();

// time_limit_setting reads KIT_CHECK_TIME_LIMIT (seconds, default 10). A
// value that is no positive number of seconds up to an hour is refused:
// false, with the reason in error.
bool time_limit_setting(double& seconds, std::string& error);

}  // namespace judge
