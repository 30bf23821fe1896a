// A point touches a segment of positive length exactly when it lies in the
// segment's box and on its line (the touch test's box steps, and its
// orientation steps, where the point's own line gives 0), and another point
// exactly when the two are one. Every segment it lies on passes through it,
// so all of them touch each other and share a label: any one gives the
// point's.
#include "point_labels.h"

#include <algorithm>

#include "point_lines.h"

namespace {
namespace pointwise {

constexpr int lanes = 8;

uint64_t biased(int16_t v) { return static_cast<uint16_t>(v) ^ 0x8000u; }

// pad fills the room's last group of eight, labelled so never taken, and
// the pairs of the sixteen past the last point, which a run's last step
// reads: no point past a run's end is taken.
void pad(PointRoom& room)
{
    for (int k = room.count; k % lanes != 0; ++k)
        room.x[k] = room.y[k] = 0, room.label[k] = 0;
    for (int k = 2 * room.count; k < 2 * (room.count + PointRoom::run); ++k)
        room.yx[k] = 0;
}

void put_point(PointRoom& room, int k, int16_t x, int16_t y, int16_t segment)
{
    room.x[k] = x, room.y[k] = y, room.yx[2 * k] = y, room.yx[2 * k + 1] = x;
    room.segment[k] = segment;
    room.label[k] = -1;
}

// gather sorts the table's points by x, then y, then index.
void gather(SegmentTable& table)
{
    PointRoom& room = table.points;
    int count = 0;
    for (int i = 1; i <= table.segment_count; ++i) {
        const Segment& s = table.segments[i];
        if (s.x1 == s.x2 && s.y1 == s.y2)
            room.keys[count++] = biased(s.x1) << 32 | biased(s.y1) << 16 | static_cast<uint64_t>(i);
    }
    std::sort(room.keys, room.keys + count);
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<int16_t>(room.keys[k] & 0xFFFF);
        put_point(room, k, table.segments[i].x1, table.segments[i].y1, i);
    }
    room.count = static_cast<int16_t>(count);
    pad(room);
}

// index_x fills the room's index of x: the span of the points' x cut in
// pieces of a power of two, and the first point of each piece. The pieces
// are at most 256, and about twice as many as the points: the index is
// found again each time the room drops its labelled points, and a few
// points left need no more.
void index_x(PointRoom& room)
{
    if (room.count == 0)
        return;
    int pieces = 2;
    while (pieces < PointRoom::pieces && pieces < 2 * room.count)
        pieces *= 2;
    const int lo = room.x[0], span = room.x[room.count - 1] - lo;
    int shift = 0;
    while ((span >> shift) >= pieces)
        ++shift;
    room.shift = static_cast<int16_t>(shift);
    int piece = 0;
    for (int k = 0; k < room.count; ++k)
        for (const int at = (room.x[k] - lo) >> shift; piece <= at; ++piece)
            room.piece_start[piece] = static_cast<int16_t>(k);
    for (; piece <= pieces; ++piece)
        room.piece_start[piece] = room.count;
}

// keep_open drops the labelled points from the room, once they are half of
// it or more, each passing on its label first: the runs of the segments
// after it then step over the open points only.
void keep_open(SegmentTable& table, int open)
{
    PointRoom& room = table.points;
    if (2 * open > room.count)
        return;
    int kept = 0;
    for (int k = 0; k < room.count; ++k) {
        if (room.label[k] >= 0) {
            table.segments[room.segment[k]].component = room.label[k];
            continue;
        }
        put_point(room, kept++, room.x[k], room.y[k], room.segment[k]);
    }
    room.count = static_cast<int16_t>(kept);
    pad(room);
    index_x(room);
}

}  // namespace pointwise
}  // namespace

void label_points(SegmentTable& table, int16_t& labels)
{
    using namespace pointwise;
    gather(table);
    PointRoom& room = table.points;
    index_x(room);
    if (room.count == 0)
        return;
    LineRoom lines;
    int open = room.count;
    for (int first = 1; first <= table.segment_count && open > 0; first += LineRoom::size) {
        find_lines(table, first, lines);
        for (int b = 0; b < lines.count && open > 0;) {
            b = label_lines(table, lines, b, open);
            keep_open(table, open);
        }
    }
    // The points at one place stay together: all on a segment, or none.
    for (int k = 0; k < room.count; ++k) {
        const bool same_place = k > 0 && room.x[k] == room.x[k - 1] && room.y[k] == room.y[k - 1];
        if (room.label[k] < 0)
            room.label[k] = same_place ? room.label[k - 1] : ++labels;
        table.segments[room.segment[k]].component = room.label[k];
    }
}
