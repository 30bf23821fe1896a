// Filling the sorted boxes that the fast numbering scans.
#pragma once
#include "segments.h"

// open_boxes fills table.boxes from segments 1..segment_count, sorted by
// left edge, and marks every one of them unlabelled (-1), in the boxes and
// in the segments; it decides whether the table is narrow.
void open_boxes(SegmentTable& table);
