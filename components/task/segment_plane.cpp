#include "segment_plane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "svg.h"

namespace {

struct Box {
    int lo_x = INT16_MAX, hi_x = INT16_MIN, lo_y = INT16_MAX, hi_y = INT16_MIN;
    void take(int x, int y)
    {
        lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x);
        lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
    }
    bool empty() const { return lo_x > hi_x; }
    int side() const { return std::max({hi_x - lo_x, hi_y - lo_y, 1}); }
    // near: within a quarter of the larger side, at least 2 units.
    bool near(int x, int y) const
    {
        int slack = std::max(side() / 4, 2);
        return x >= lo_x - slack && x <= hi_x + slack && y >= lo_y - slack && y <= hi_y + slack;
    }
};

constexpr double tick_spacing = 60;

}  // namespace

long long round_step(double raw)
{
    long long step = 1;
    while (true)
        for (long long m : {1, 2, 5})
            if (static_cast<double>(step * m) >= raw)
                return step * m;
            else if (m == 5)
                step *= 10;
}

Plane::Plane(const ComponentsView& view, double left, double top, double size) : left_(left), top_(top)
{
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
    scale_ = size / all.side();
}

bool Plane::far(int x, int y) const { return x < lo_x_ || x > hi_x_ || y < lo_y_ || y > hi_y_; }

std::pair<double, double> Plane::at(int x, int y) const
{
    return {this->x(std::clamp(x, lo_x_, hi_x_)), this->y(std::clamp(y, lo_y_, hi_y_))};
}

void Plane::axes(Svg& svg) const
{
    Style grey{"none", "#888", 1};
    long long step = round_step(tick_spacing / scale_);
    double bottom = top_ + height() + 8, edge = left_ - 8;
    svg.line(edge, bottom, left_ + width() + 8, bottom, grey);
    svg.line(edge, top_ - 8, edge, bottom, grey);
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
