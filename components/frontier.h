// The end of a component's scan, from the unlabelled segments' side.
#pragma once
#include "segments.h"

// finish_component labels in component c every unlabelled segment
// connected to the segments in `pending`, which are labelled c and not yet
// tested against the unlabelled ones; every other segment labelled c must
// have been. It empties `pending`. It reads and labels table.boxes as the
// scan does, and places the pending segments in table.frontier.
void finish_component(SegmentTable& table, int16_t c, SegmentBoxes::Pending& pending);
