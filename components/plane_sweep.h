// A shortcut of the numbering for tables whose boxes all meet.
#pragma once
#include "segments.h"

// swept_apart: whether segments 1..segment_count are at least two, none is
// vertical or a point (x1 == x2), every pair of their boxes meets, and no
// two of them share a point. False on any other table; where the boxes do
// not all meet, it stops at the first segment whose box misses the part
// that all boxes before it share.
bool swept_apart(SegmentTable& table);
