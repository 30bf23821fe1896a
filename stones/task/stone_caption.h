// The words around a stones picture: the caption above it (N, the best
// value and chain, the answer's count and value, the checker's verdict in
// its own words with the judge bridge's reason, the order warning) with the legend, and
// the summary of its figures that a gallery reads from the picture's
// <desc> ("task=stones; n=3; best=19.25; answer=19.25; verdict=OK").
#pragma once
#include <cstdint>
#include <string>

#include "stone_view.h"

class Svg;

// gain_fill: the colour of a stone by the sign of its gain.
inline std::string gain_fill(int32_t gain) { return gain > 0 ? "#3b78c3" : gain < 0 ? "#e07b39" : "#9e9e9e"; }

// stones_caption writes the caption and the legend at the top, above
// stones_caption_bottom; `cuts`: the axis has cut stretches to explain;
// `figure`: a statement's figure, without the title lines.
void stones_caption(Svg& svg, const StonesView& view, bool cuts, bool figure);
double stones_caption_bottom(const StonesView& view, bool figure);

// stones_caption_width: how wide the picture must be for the caption's
// longest line, so that no word of it is cut.
double stones_caption_width(const StonesView& view, bool cuts, bool figure);

std::string stones_summary(const StonesView& view);
