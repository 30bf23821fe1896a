// A shortcut of the numbering for one shape of table.
#pragma once
#include "segments.h"

// on_distinct_parallel_lines: whether segments 1..segment_count all have
// positive length and one direction, each on a line of its own. Two such
// segments never share a point, so each is a component by itself. False for
// fewer than two segments.
bool on_distinct_parallel_lines(const SegmentTable& table);
