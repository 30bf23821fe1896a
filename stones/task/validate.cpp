// stones_validate < INPUT: the input validator of the stones task, in the
// Kattis protocol: exit code 42 when INPUT is valid, 43 otherwise, with
// "line L: reason" on standard error.
//
// Valid is the writer's exact layout (strict_lines.h) holding an input the
// task's rules allow (stones_input.h), the rules the judge bridge also
// applies to a jury's input.
#include "stones_input.h"
#include "validator_main.h"

int main()
{
    return validator_main(stones_input_strict);
}
