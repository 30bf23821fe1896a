// One bridge executable: the checker of BRIDGE_TASK behind the judge
// protocol of BRIDGE_FRONT, named BRIDGE_NAME. The build compiles this file
// once per (task, protocol).
#include "ansi_names.h"
#include "checker_run.h"
#include "front.h"

int main(int argc, char** argv)
{
    judge::enter_checker_if_asked(argc, argv);  // Windows: this process is the checker run
    judge::carry_arguments(argc, argv);  // Windows: names outside the ANSI code page
    judge::bridge_signals();
    judge::binary_standard_streams();
    return judge::BRIDGE_FRONT({judge::Task::BRIDGE_TASK, BRIDGE_NAME}, argc, argv);
}
