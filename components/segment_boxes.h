// Filling the sorted boxes that the fast numbering scans.
#pragma once
#include "segments.h"

// number_by_scan: number_components by the scan alone, on any table, with
// no shortcut before it.
void number_by_scan(SegmentTable& table);

// open_boxes fills table.boxes from the segments of positive length among
// 1..segment_count, sorted by left edge (by strips of x) or in the Z order
// of their boxes' centres (segment_boxes.cpp), marks every one of them unlabelled (-1), in
// the boxes and in the segments, and finds every block's box; it decides
// whether the table is narrow.
void open_boxes(SegmentTable& table);

// refresh_open_boxes finds the box around the unlabelled segments of every
// block in stale_blocks again, and clears stale_blocks.
void refresh_open_boxes(SegmentBoxes& boxes);
