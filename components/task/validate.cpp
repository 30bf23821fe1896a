// components_validate < INPUT: the input validator of the components task,
// in the Kattis protocol: exit code 42 when INPUT is valid, 43 otherwise,
// with "line L: reason" on standard error.
//
// Valid is the writer's exact layout (strict_lines.h) holding an input the
// task's rules allow (components_input.h), the rules the judge bridge also
// applies to a jury's input.
#include "components_input.h"
#include "validator_main.h"

int main()
{
    return validator_main(components_input_strict);
}
