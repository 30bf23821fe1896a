// The one run-time service the optimum's cores call, for the drawing: a
// stop on a signed 32-bit result that does not fit becomes a refusal to
// draw, which draw_main reports. Input the validator accepts never gets
// here.
#include <string>

#include "draw_main.h"
#include "program.h"

void run_error(uint16_t n)
{
    throw DrawFault{"the input leaves the task's limits (the checker stops with run-time error " +
                    std::to_string(n) + ")"};
}
