// The checker's flow inside the bridge's own process (Linux): the default,
// and all a sandbox that refuses a second process can run. The executable
// links with -Wl,--wrap=_exit so that the flow's end comes back here.
//
// Contracts:
// - argv holds the three entries the flow sees (name, input, answer).
// - Works once per process: the flow's static state is not reset.
// - Seen as a child would be: its exit status, the deadly signals the flow
//   raises itself and the kit's fault handler leaves alone (SIGABRT, SIGSYS,
//   SIGXCPU) as a signal, the time limit, and output past the bound cut
//   (a longer write is refused by a file-size limit while the flow runs).
// - What cannot be caught (SIGKILL, a fault within the fault handler) ends
//   the whole process by its signal, which every judge system reads as a
//   failed checker.
// - end.how is not_started only when the run could not be set up; nothing
//   of the flow has run then.
#pragma once
#include "checker_run.h"

namespace judge {

CheckerRun run_in_process(char** argv, const RunLimits& limits);

}  // namespace judge
