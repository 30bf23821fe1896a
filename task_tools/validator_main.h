// validator_main: how both input validators end, in the Kattis protocol:
// exit 42 when the task's rules find no fault in standard input, else 43
// with "line L: reason" on standard error. With the argument --limits, a
// valid input's statistics go to standard output as well, one a line: "n=N"
// and the name of every limit of the rules the input reaches (as Polygon's
// validator statistics show them), so that a test plan can be held to
// reaching each limit. Other arguments (a judge's flags) change nothing.
#pragma once
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "binary_stdio.h"
#include "number_reader.h"

template <class Rules, class Limits>
int validator_main(int argc, char** argv, Rules rules, Limits limits)
{
    binary_stdio();
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    auto input = rules(text);
    if (input.fault) {
        std::cerr << "line " << input.fault->line << ": " << input.fault->why << "\n";
        return 43;
    }
    bool statistics = argc == 2 && std::string_view(argv[1]) == "--limits";
    if (statistics) {
        std::cout << "n=" << limits.count(input) << "\n";
        for (const char* name : limits.reached(input))
            std::cout << name << "\n";
    }
    return 42;
}
