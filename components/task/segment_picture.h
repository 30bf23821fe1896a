// The SVG of a components view: the plane with y upwards, every segment in
// the colour of its component with its endpoints as dots, each component's
// number (the checker's) at the middle of its lowest-numbered segment, a
// zero-length segment as a ring; with an answer, each point marked as
// right, unknown or a repeat; the counts and the checker's verdict in the
// caption. One scale for both axes, so angles and touches look as they are.
#pragma once
#include <string>

#include "segment_view.h"

std::string components_picture(const ComponentsView& view);
