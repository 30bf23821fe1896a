// The numbering of tables whose boxes seldom overlap in x.
#pragma once
#include "segments.h"

// numbered_by_sweep labels segments 1..segment_count and sets
// component_count as number_components does, and returns true, on a table
// whose pairs of boxes that overlap in x are few: under about eight groups
// of eight a segment. On any other table it returns false and leaves every
// segment's label and the count as they were.
bool numbered_by_sweep(SegmentTable& table);
