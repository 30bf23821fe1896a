// The stones task's input rules: one definition, read by the input
// validator in the writer's exact layout and by the judge bridge, before it
// runs the checker, in any layout the checker reads the same way.
//
// Valid is N in 0..1000, then N stones "centre radius gain", inside the
// domain where the checker's verdict means something: every integer the
// checker works out fits in signed 32 bits, so that it never stops on a
// result out of range:
// - radius 0..46340 (its square fits), centre + radius at most 2^31 - 1 and
//   centre - radius at least -2^31 + 1 (the checker starts every chain from
//   a point just left of the smallest left end);
// - the positive gains add up to at most 2^31 - 1 and the negative ones to
//   at least -2^31, so every sum of gains fits in whatever order it is
//   taken;
// - for every stone, the gains of the stones lying within it (itself
//   included) less its radius squared, the value of that stone alone, is at
//   least -2^31.
//
// Contracts: nothing throws; `fault` is the first rule broken, at the line
// of the stone (or of N) that breaks it, and then `stones` holds only what
// was read before it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "number_reader.h"

struct InputStone {
    int64_t centre, radius, gain;
    int64_t left() const { return centre - radius; }
    int64_t right() const { return centre + radius; }
};

struct StonesInput {
    std::vector<InputStone> stones;  // in input order: stone i + 1 at [i]
    std::optional<InputFault> fault;
};

StonesInput read_stones_input(NumberReader& in);

// The two layouts (strict_lines.h, lenient_numbers.h) over a whole file.
StonesInput stones_input_strict(std::string_view text);
StonesInput stones_input_lenient(std::string_view text);
