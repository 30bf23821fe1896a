// The checker's flow inside the bridge's own process, for a sandbox that
// refuses a second process. Linux only; the executable links with
// -Wl,--wrap=_exit so that the flow's end comes back here.
//
// Contracts:
// - argv holds the three entries the flow sees (name, input, answer).
// - Works once per process: the flow's static state is not reset.
// - A fault the kit leaves to the operating system ends the whole process
//   by its signal, which every judge system reads as a failed checker.
#pragma once
#include "checker_run.h"

namespace judge {

CheckerRun run_in_process(char** argv, const RunLimits& limits);

}  // namespace judge
