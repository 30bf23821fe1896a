// components_validate < INPUT: the input validator of the components task,
// in the Kattis protocol: exit code 42 when INPUT is valid, 43 otherwise,
// with "line L: reason" on standard error.
//
// Valid is the writer's exact format (N, then N lines "x1 y1 x2 y2", see
// line_reader.h) inside the domain where the checker's verdict means
// something: N is 0..1000 and every coordinate lies in -32768..32767, the
// range the checker stores without cutting a number to its low 16 bits.
#include <cstdint>
#include <iostream>
#include <string>

#include "line_reader.h"
#include "validator_main.h"

namespace {

void validate(std::istream& file)
{
    LineReader in(file);
    int64_t n = in.count(1000);
    for (int64_t i = 0; i < n; ++i)
        in.numbers(4, -32768, 32767);
    in.at_end();
}

}  // namespace

int main()
{
    return validator_main(validate);
}
