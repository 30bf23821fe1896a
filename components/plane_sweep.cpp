// Where every pair of boxes meets (a fan of segments that all miss each
// other), the scan tests nearly every pair by its lines. A sweep of the
// plane (after Shamos and Hoey) tells such a table apart in a few passes
// over it, and here without placing a segment in the sweep's order as it
// moves: the boxes all meet, so one vertical line, at x0, the greatest left
// end, crosses every segment. Their order of y there is the row, and its
// neighbours are tested first. From x0 the line moves right, and then,
// from the same row, left, letting go of each segment at its end; every
// pair that becomes neighbours in the row gets the touch test too.
//
// Why a sweep that finds nothing proves every pair apart (to the right; to
// the left alike): no segment is vertical, so each crosses the line at one
// y. Let X >= x0 be the least x of a point p shared by the parts right of
// x0 of two segments a and b, and X > x0, since at x0 their y differ. Just
// before the line lets go of the segments ending at X, a and b are in the
// row, and so is every segment between them there; none crosses another
// between x0 and X, so every one of them passes through p too. Then a and
// its neighbour towards b share p, and they were tested when they became
// neighbours: found. Every such pair is tested: the row's first ones at
// the start, and after the line has let go of all segments ending at one
// x, the position below each of them, against its neighbour above then.
//
// Every product is exact in 64 bits: see where_crossed and order_row.
#include "plane_sweep.h"

#include "radix_sort.h"

namespace {

using Room = SweepRoom;

uint64_t biased(int16_t v) { return static_cast<uint16_t>(v) ^ 0x8000u; }

// Crossing: where segment e (left end first) crosses the line x = x0:
// at y = over / dx. |y| <= 32768 and dx < 2^16, so |over| < 2^31.
struct Crossing {
    int64_t over, dx;
};

Crossing where_crossed(const Segment& e, int16_t x0)
{
    const int64_t dx = e.x2 - e.x1;
    return {e.y1 * dx + int64_t{e.y2 - e.y1} * (x0 - e.x1), dx};
}

// Span: of the segments, the greatest left end, x0, and whether their left
// ends, and their right ones, are not all at one x.
struct Span {
    int16_t x0;
    bool lefts_differ, rights_differ;
};

// orient fills the room's ends, each segment's left end first, and gives
// their span; false where some segment is vertical or the boxes do not all
// meet (on each axis, exactly when all share a value).
bool orient(SegmentTable& table, Span& span)
{
    Room& room = table.sweep;
    int16_t lo_x[2] = {INT16_MAX, INT16_MIN}, hi_x[2] = {INT16_MAX, INT16_MIN};  // least and greatest
    int16_t top_lo_y = INT16_MIN, low_hi_y = INT16_MAX;
    for (int i = 1; i <= table.segment_count; ++i) {
        const Segment& s = table.segments[i];
        const Segment e = s.x1 < s.x2 ? s : Segment{s.x2, s.y2, s.x1, s.y1, 0};
        lo_x[0] = min16(lo_x[0], e.x1), lo_x[1] = max16(lo_x[1], e.x1);
        hi_x[0] = min16(hi_x[0], e.x2), hi_x[1] = max16(hi_x[1], e.x2);
        top_lo_y = max16(top_lo_y, min16(e.y1, e.y2)), low_hi_y = min16(low_hi_y, max16(e.y1, e.y2));
        if (e.x1 == e.x2 || lo_x[1] > hi_x[0] || top_lo_y > low_hi_y)
            return false;
        room.ends[i] = e;
    }
    span = {lo_x[1], lo_x[0] != lo_x[1], hi_x[0] != hi_x[1]};
    return true;
}

// order_row fills the row: the segments in order of y at x0, sorted by
// the key floor((y + 32768) * 2^16), below 2^32. Two segments that are
// apart differ there by at least 1/65535, more than 2^-16: the difference
// of their y is linear over the stretch of x they share, so it is least at
// an end of that stretch, an end of one of them, where that one's y is an
// integer and the other's a multiple of 1/dx, dx < 2^16, and not 0. So
// their keys differ, in the order of their y; and two equal keys are a pair
// that touches.
bool order_row(Room& room, int n, int16_t x0)
{
    for (int i = 1; i <= n; ++i) {
        const Crossing c = where_crossed(room.ends[i], x0);
        // (y + 32768) * dx is below 2^32, and times 2^16 below 2^48.
        const auto key = static_cast<uint64_t>((c.over + 32768 * c.dx) * 65536 / c.dx);
        room.keys[i - 1] = key << 32 | static_cast<uint64_t>(i);
    }
    const uint64_t* sorted = sort_top_bytes(room.keys, room.spare, n, 4);
    for (int p = 0; p < n; ++p) {
        if (p > 0 && sorted[p] >> 32 == sorted[p - 1] >> 32)
            return false;
        room.row[p] = static_cast<int16_t>(sorted[p] & 0xFFFF);
    }
    return true;
}

// The touch test, for a table whose boxes all meet: its orientation steps.
bool row_pair_touches(const SegmentTable& table, int16_t i, int16_t j)
{
    return ends_straddle(table.segments[i], table.segments[j]);
}

// let_go lets the line go of the row's positions in the order of `keys`,
// the x of each one's end in the top 16 bits, from the last key back when
// `backwards`; false where a pair of new neighbours touches.
bool let_go(const SegmentTable& table, Room& room, const uint64_t* keys, int n, bool backwards)
{
    for (int p = 0; p < n; ++p) {
        room.below[p] = static_cast<int16_t>(p - 1);
        room.above[p] = room.tested[p] = static_cast<int16_t>(p + 1 < n ? p + 1 : -1);
        room.gone[p] = false;
    }
    auto key = [&](int k) { return keys[backwards ? n - 1 - k : k]; };
    for (int first = 0, last = 0; first < n; first = last) {
        int checks = 0;
        for (; last < n && key(last) >> 48 == key(first) >> 48; ++last) {
            const int p = static_cast<int>(key(last) & 0xFFFF);
            const int16_t below = room.below[p], above = room.above[p];
            if (below >= 0)
                room.above[below] = above, room.checks[checks++] = below;
            if (above >= 0)
                room.below[above] = below;
            room.gone[p] = true;
        }
        for (int c = 0; c < checks; ++c) {
            const int p = room.checks[c], above = room.above[p];
            if (room.gone[p] || above < 0 || room.tested[p] == above)
                continue;
            room.tested[p] = static_cast<int16_t>(above);
            if (row_pair_touches(table, room.row[p], room.row[above]))
                return false;
        }
    }
    return true;
}

// sweep lets the line go of the row from x0 to the right (right ends in
// order of x), then, from the row again, to the left. Where all ends of a
// side lie at one x, the line lets go of all at once there, and no pair
// becomes neighbours.
bool sweep(const SegmentTable& table, Room& room, int n, const Span& span)
{
    if (span.rights_differ) {
        for (int p = 0; p < n; ++p)
            room.keys[p] = biased(room.ends[room.row[p]].x2) << 48 | static_cast<uint64_t>(p);
        if (!let_go(table, room, sort_top_bytes(room.keys, room.spare, n, 2), n, false))
            return false;
    }
    if (span.lefts_differ) {
        for (int p = 0; p < n; ++p)
            room.keys[p] = biased(room.ends[room.row[p]].x1) << 48 | static_cast<uint64_t>(p);
        if (!let_go(table, room, sort_top_bytes(room.keys, room.spare, n, 2), n, true))
            return false;
    }
    return true;
}

}  // namespace

bool swept_apart(SegmentTable& table)
{
    const int n = table.segment_count;
    Span span{};
    if (n < 2 || !orient(table, span))
        return false;
    Room& room = table.sweep;
    if (!order_row(room, n, span.x0))
        return false;
    for (int p = 0; p + 1 < n; ++p)
        if (row_pair_touches(table, room.row[p], room.row[p + 1]))
            return false;
    return sweep(table, room, n, span);
}
