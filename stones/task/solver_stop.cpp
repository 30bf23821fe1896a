// The one run-time service the optimum's cores call: a stop on a signed
// 32-bit result that does not fit. The solver runs outside the kit's
// run-time library (a judge compiles it as a plain program), so the stop
// is a message on standard error and exit code 1; valid input never gets
// here.
#include <cstdio>
#include <cstdlib>

#include "program.h"

void run_error(uint16_t n)
{
    std::fprintf(stderr, "stones_solve: run-time error %u (input outside the task's limits)\n", unsigned{n});
    std::exit(1);
}
