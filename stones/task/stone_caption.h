// The words around a stones picture: the caption above it (N, the best
// value and chain, the answer's count and value, the checker's verdict in
// its own words and their meaning, the order warning) with the legend, and
// the summary of its figures that a gallery reads from the picture's
// <desc> ("task=stones; n=3; best=19.25; answer=19.25; verdict=OK").
#pragma once
#include <cstdint>
#include <string>

#include "stone_view.h"

class Svg;

// gain_fill: the colour of a stone by the sign of its gain.
inline std::string gain_fill(int32_t gain) { return gain > 0 ? "#3b78c3" : gain < 0 ? "#e07b39" : "#9e9e9e"; }

// stones_caption writes the caption and the legend at the top, above y 130
// with an answer, above y 80 without.
void stones_caption(Svg& svg, const StonesView& view);

std::string stones_summary(const StonesView& view);
