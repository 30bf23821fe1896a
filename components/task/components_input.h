// The components task's input rules: one definition, read by the input
// validator in the writer's exact layout and by the judge bridge, before it
// runs the checker, in any layout the checker reads the same way.
//
// Valid is N in 0..1000, then N segments "x1 y1 x2 y2", every coordinate in
// -32768..32767, the range the checker stores without cutting a number to
// its low 16 bits (beyond it the checker would judge another input: 65539
// reads as 3).
//
// Contracts: nothing throws; `fault` is the first rule broken, at its line,
// and then `segments` holds only what was read before it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "number_reader.h"

struct InputSegment {
    int64_t x1, y1, x2, y2;
};

struct ComponentsInput {
    std::vector<InputSegment> segments;  // in input order
    std::optional<InputFault> fault;
};

ComponentsInput read_components_input(NumberReader& in);

// The two layouts (strict_lines.h, lenient_numbers.h) over a whole file.
ComponentsInput components_input_strict(std::string_view text);
ComponentsInput components_input_lenient(std::string_view text);
