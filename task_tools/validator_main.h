// validator_main: how both input validators end, in the Kattis protocol:
// exit 42 when the task's rules find no fault in standard input, else 43
// with "line L: reason" on standard error.
#pragma once
#include <iostream>
#include <iterator>
#include <string>

#include "binary_stdio.h"
#include "number_reader.h"

template <class Rules>
int validator_main(Rules rules)
{
    binary_stdio();
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    auto input = rules(text);
    if (input.fault) {
        std::cerr << "line " << input.fault->line << ": " << input.fault->why << "\n";
        return 43;
    }
    return 42;
}
