// A shortcut of the numbering for tables whose boxes all meet.
#pragma once
#include "segments.h"

// swept_apart: whether segments 1..segment_count are at least two, none is
// vertical or a point (x1 == x2), every pair of their boxes meets, and no
// two of them share a point. False on any other table, at once where the
// boxes do not all meet (the first segment found outside costs the rest).
bool swept_apart(SegmentTable& table);
