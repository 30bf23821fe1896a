// The text of a real number, computed step by step in 80-bit arithmetic.
#pragma once
#include <cstdint>
#include <limits>
#include "short_string.h"
#include "text_file.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "real formatting needs the 80-bit extended format");

enum class RealKind : uint8_t { Double, Extended };

// no_width: the width argument that asks for the kind's default width.
constexpr int32_t no_width = -32767;

// real_to_text formats v; decimals < 0 means none given (scientific form).
// The result is at most 255 characters: padding beyond that is write_real's.
// v is read by its bits alone: an encoding the FPU never produces (an
// unnormal, a pseudo-zero, a pseudo-denormal) shows the value its bits stand
// for. A caller building such a pattern must do so at run time: folded into
// a constant it may arrive as a NaN of the compiler's choosing.
ShortString real_to_text(long double v, RealKind kind, int32_t width, int32_t decimals);

// rounding_margin: the kind's margin, built from its bit pattern; the
// formatter treats values within it of a digit boundary as on it.
long double rounding_margin(RealKind kind);

// write_real writes real_to_text(v, ...) right-aligned in `width` as write_str does.
void write_real(TextFile& f, long double v, int32_t width, int32_t decimals, RealKind kind);
