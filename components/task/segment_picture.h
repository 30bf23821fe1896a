// The SVG of a components view: the plane with y upwards and axes of round
// numbers, fitted to the segments (segment_plane.h); every segment in the
// colour of its component (component_colours.h) with its endpoints as
// dots, each component's number (the checker's) at the middle of its
// lowest-numbered segment, a zero-length segment as a ring; with an
// answer, each point marked as right, unknown or a repeat, a point far
// from the segments at the frame's edge and in an inset of the whole
// plane; the caption and the legend above (segment_legend.h). One scale
// for both axes, so angles and touches look as they are.
//
// A statement's figure (`figure`): no title lines, a smaller plane with
// its axes broken where nothing lies (segment_plane.h), so that the text
// stays large and the plane full where a page prints it.
#pragma once
#include <string>

#include "segment_view.h"

std::string components_picture(const ComponentsView& view, bool figure = false);
