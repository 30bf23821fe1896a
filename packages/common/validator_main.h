// validator_main: how both input validators end, in the Kattis protocol:
// exit 42 when validate(standard input) returns, else 43 with
// "line L: reason" on standard error.
#pragma once
#include <iostream>

#include "binary_stdio.h"
#include "line_reader.h"

template <class Validate>
int validator_main(Validate validate)
{
    binary_stdio();
    try {
        validate(std::cin);
    } catch (const Invalid& e) {
        std::cerr << "line " << e.line << ": " << e.why << "\n";
        return 43;
    }
    return 42;
}
