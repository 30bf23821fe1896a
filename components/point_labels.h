// The labels of the points, after the scan has labelled the segments of
// positive length.
#pragma once
#include "segments.h"

// label_points gives every point of the table (a segment whose two ends are
// one) the label of a segment of positive length that it lies on, in the
// `component` field, and a point on none a label above `labels` shared
// with exactly the points at the same place; `labels` becomes the greatest
// label given. Every segment of positive length must be labelled.
void label_points(SegmentTable& table, int16_t& labels);
