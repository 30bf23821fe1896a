// The tests of the segments of positive length against the points of the
// table's PointRoom (point_labels.cpp), a room of them at a time.
#pragma once
#include "segments.h"

// LineRoom: a run of the table's segments, by their numbers from `first`
// on, one array per field: their runs of x, and their lines,
// dx * y - dy * x == c, with the factors dx, -dy paired against a point's
// y, x. The runs are taken one after another, so that a table whose points
// are all found early finds no more lines.
struct LineRoom {
    static constexpr int size = 64;
    static constexpr int group = 8;  // segments tested a step
    alignas(16) int16_t left[size], right[size];
    alignas(16) int32_t line[2 * size];  // the factors and c of each, side by side
    uint8_t points[size / group];  // bit k of byte b: segment 8 b + k is a point, and tests none
    uint8_t large[size / group];   // bit k of byte b: it spans more than 32767 on an axis
    int first, count;
};

// find_lines fills the room with the segments from `first` on, as many as
// it holds or are left.
void find_lines(const SegmentTable& table, int first, LineRoom& lines);

// label_lines gives the open points of table.points on the segments of
// the room from b on their labels, eight at a time, and counts them off
// `open`; it stops after the eight that leave half the points open or
// fewer, and gives the place where it stopped. The points' index of x must
// be found.
int label_lines(SegmentTable& table, const LineRoom& lines, int b, int& open);
