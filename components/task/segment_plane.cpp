/*
 * Fits a box to the segments and the answer points near them, and maps whole coordinates to pixels
 * at one scale. The constructor settles everything: a plain scale, or for a broken plane two
 * NumberLines built at a common scale. From then on the presence of broken_ decides how positions,
 * sizes and axes are worked out. The box is kept in both modes, because far() and the clamping in
 * at() rest on it.
 */
#include "segment_plane.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "svg.h"

namespace {

// Starts inverted, with each low limit above its high one, so the first take sets all four. take
// always updates both axes, which is why empty() need look only at x.
struct Box {
    int lo_x = INT16_MAX, hi_x = INT16_MIN, lo_y = INT16_MAX, hi_y = INT16_MIN;
    void take(int x, int y)
    {
        lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x);
        lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
    }
    bool empty() const { return lo_x > hi_x; }
    // At least 1, so that a box of a single point can still divide the plane's size.
    int side() const { return std::max({hi_x - lo_x, hi_y - lo_y, 1}); }
    // near: within a quarter of the larger side, at least 2 units.
    bool near(int x, int y) const
    {
        // Whole-number division: a side of 100 gives a slack of 25, while a side of 3 would give 0
        // and gets 2.
        int slack = std::max(side() / 4, 2);
        return x >= lo_x - slack && x <= hi_x + slack && y >= lo_y - slack && y <= hi_y + slack;
    }
};

constexpr double tick_spacing = 60, cut_width = 24;

using Spans = std::vector<std::pair<int64_t, int64_t>>;

// ranges: the x (or y) range of every segment, and of every near point,
// the stretches a broken axis keeps.
Spans ranges(const ComponentsView& view, bool of_x, const Box& segments)
{
    Spans v;
    for (const Segment& s : view.segments) {
        int a = of_x ? s.x1 : s.y1, b = of_x ? s.x2 : s.y2;
        // A segment's ends may come in either order, but a span runs from low to high.
        v.emplace_back(std::min(a, b), std::max(a, b));
    }
    // This must stay the same test as in the Plane constructor: a point that widened the box but
    // had no span here could fall into a cut. A point counts as a span of length zero.
    if (view.answer)
        for (const AnswerPoint& p : view.answer->points)
            if (segments.empty() || segments.near(p.x, p.y))
                v.emplace_back(of_x ? p.x : p.y, of_x ? p.x : p.y);
    // Matches the constructor's fallback to the point 0, 0, so a line has at least one span.
    if (v.empty())
        v.emplace_back(0, 0);
    return v;
}

// cut_mark: the // of a cut, across the axis line at (x, y), upright or lying.
void cut_mark(Svg& svg, double x, double y, bool upright)
{
    Style grey{"none", "#888", 1};
    // The white square blanks the axis beneath the strokes, so the axis line has to be drawn
    // before its cut marks.
    svg.rect(x - 5, y - 5, 10, 10, Style{"#fff"});
    if (upright)
        svg.line(x - 5, y + 5, x - 1, y - 5, grey), svg.line(x + 1, y + 5, x + 5, y - 5, grey);
    else
        svg.line(x - 5, y + 1, x + 5, y - 3, grey), svg.line(x - 5, y + 3, x + 5, y - 1, grey);
}

}  // namespace

long long round_step(double raw)
{
    // Tries 1, 2, 5, then 10, 20, 50 and so on; step grows only once 5 has failed. A raw of 75
    // gives 100, and anything up to 1 gives 1, so steps stay whole.
    long long step = 1;
    while (true)
        for (long long m : {1, 2, 5})
            if (static_cast<double>(step * m) >= raw)
                return step * m;
            else if (m == 5)
                step *= 10;
}

Plane::Plane(const ComponentsView& view, double left, double top, double size, bool broken) : left_(left), top_(top)
{
    // Nearness is measured from the segments alone, never from the growing box, so the order of
    // the answer's points doesn't matter. With segments spanning 0 to 100 on both axes, a point at
    // x = 120 joins the box, but one at 140 stays far, although it is within 25 of the first.
    Box segments, all;
    for (const Segment& s : view.segments)
        segments.take(s.x1, s.y1), segments.take(s.x2, s.y2);
    all = segments;
    if (view.answer)
        for (const AnswerPoint& p : view.answer->points)
            if (segments.empty() || segments.near(p.x, p.y))
                all.take(p.x, p.y);
    if (all.empty())
        all.take(0, 0);
    lo_x_ = all.lo_x, hi_x_ = all.hi_x, lo_y_ = all.lo_y, hi_y_ = all.hi_y;
    // The longer side fills size and the other comes out shorter.
    scale_ = size / all.side();
    if (!broken)
        return;
    Spans xs = ranges(view, true, segments), ys = ranges(view, false, segments);
    // The smaller of the two scales lets both axes fit within size; using each axis's own would
    // distort angles.
    double scale = std::min(NumberLine::largest_scale(xs, size, cut_width), NumberLine::largest_scale(ys, size, cut_width));
    broken_ = Lines{NumberLine::at_scale(xs, scale, cut_width), NumberLine::at_scale(ys, scale, cut_width)};
}

bool Plane::far(int x, int y) const { return x < lo_x_ || x > hi_x_ || y < lo_y_ || y > hi_y_; }

std::pair<double, double> Plane::at(int x, int y) const
{
    // Each coordinate is clamped separately, so a point beyond a corner lands on that corner. In
    // broken mode this also keeps the value within the spans' outer ends.
    return {this->x(std::clamp(x, lo_x_, hi_x_)), this->y(std::clamp(y, lo_y_, hi_y_))};
}

void Plane::axes(Svg& svg) const
{
    if (broken_)
        return broken_axes(svg);
    Style grey{"none", "#888", 1};
    // Converts the pixel spacing to units: at 0.8 pixels per unit, 60 pixels are 75 units, so the
    // step is 100 and the marks stand 80 pixels apart.
    long long step = round_step(tick_spacing / scale_);
    double bottom = top_ + height() + 8, edge = left_ - 8;
    svg.line(edge, bottom, left_ + width() + 8, bottom, grey);
    svg.line(edge, top_ - 8, edge, bottom, grey);
    // The first multiple of step not below lo. Rounding up in floating point suits both signs:
    // with step 100, -250 gives -200 and 250 gives 300, where whole-number division would give
    // 200, outside the box.
    auto first = [step](int lo) { return static_cast<long long>(std::ceil(static_cast<double>(lo) / static_cast<double>(step))) * step; };
    for (long long v = first(lo_x_); v <= hi_x_; v += step) {
        double px = x(static_cast<int>(v));
        svg.line(px, bottom, px, bottom + 4, grey);
        svg.text(px, bottom + 15, std::to_string(v), 10, "middle", "#555");
    }
    for (long long v = first(lo_y_); v <= hi_y_; v += step) {
        double py = y(static_cast<int>(v));
        svg.line(edge - 4, py, edge, py, grey);
        svg.text(edge - 6, py + 3.5, std::to_string(v), 10, "end", "#555");
    }
}

// broken_axes: each piece's ends and round numbers, a label left out where
// it would touch the one before; each cut marked on its axis and, dashed,
// across the plane.
void Plane::broken_axes(Svg& svg) const
{
    Style grey{"none", "#888", 1}, dashed{"none", "#ccc", 1, "4 3"};
    double bottom = top_ + height() + 8, edge = left_ - 8, right = left_ + width() + 8;
    svg.line(edge, bottom, right, bottom, grey);
    svg.line(edge, top_ - 8, edge, bottom, grey);
    // The right edge of the last label drawn, starting far to the left so that the first label
    // passes. A label needs 6 pixels of clear space, and a skipped one loses its tick mark too.
    double last = -1e9;
    for (int64_t v : broken_->x.ticks(tick_spacing)) {
        double px = x(static_cast<int>(v));
        std::string label = std::to_string(v);
        if (px - text_width(label, 10) / 2 < last + 6)
            continue;
        svg.line(px, bottom, px, bottom + 4, grey);
        svg.text(px, bottom + 15, label, 10, "middle", "#555");
        last = px + text_width(label, 10) / 2;
    }
    // Upwards, pixel values fall, so the limit starts high and holds the last label's top.
    // Together the offsets keep labels at least 13 pixels apart: 4 below the new one, 2 between, 7
    // above the old.
    last = 1e9;
    for (int64_t v : broken_->y.ticks(tick_spacing)) {
        double py = y(static_cast<int>(v));
        if (py + 4 > last - 2)
            continue;
        svg.line(edge - 4, py, edge, py, grey);
        svg.text(edge - 6, py + 3.5, std::to_string(v), 10, "end", "#555");
        last = py - 7;
    }
    for (const NumberLine::Cut& c : broken_->x.cuts()) {
        double m = left_ + (c.x0 + c.x1) / 2;
        svg.line(m, top_ - 8, m, bottom, dashed);
        cut_mark(svg, m, bottom, true);
    }
    for (const NumberLine::Cut& c : broken_->y.cuts()) {
        // A cut's position on the y line is measured from the bottom of the plane, hence the
        // subtraction.
        double m = top_ + height() - (c.x0 + c.x1) / 2;
        svg.line(edge, m, right, m, dashed);
        cut_mark(svg, edge, m, false);
    }
}
