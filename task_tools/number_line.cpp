#include "number_line.h"

#include <algorithm>
#include <cmath>

namespace {

using Span = std::pair<int64_t, int64_t>;

// clusters: the union of the intervals, as disjoint closed spans.
std::vector<Span> clusters(std::vector<Span> v)
{
    std::sort(v.begin(), v.end());
    std::vector<Span> out;
    for (const Span& s : v)
        if (!out.empty() && s.first <= out.back().second)
            out.back().second = std::max(out.back().second, s.second);
        else
            out.push_back(s);
    return out;
}

// may_cut: whether the stretch after cluster k is long enough to be cut
// short: over a quarter of the whole line, so that a picture of stones a
// few units apart is never cut at all.
bool may_cut(const std::vector<Span>& c, size_t k)
{
    return 4 * (c[k + 1].first - c[k].second) > c.back().second - c.front().first;
}

double gap_width(const std::vector<Span>& c, size_t k, double scale, double cut_width)
{
    double w = static_cast<double>(c[k + 1].first - c[k].second) * scale;
    return may_cut(c, k) ? std::min(w, cut_width) : w;
}

double drawn_width(const std::vector<Span>& c, double scale, double cut_width)
{
    double w = 0;
    for (size_t k = 0; k < c.size(); ++k) {
        w += static_cast<double>(c[k].second - c[k].first) * scale;
        if (k + 1 < c.size())
            w += gap_width(c, k, scale, cut_width);
    }
    return w;
}

// fitting_scale: the largest scale (pixels per unit, at most 1e6) that
// keeps the drawing within `width`; the width grows with the scale.
double fitting_scale(const std::vector<Span>& c, double width, double cut_width)
{
    double lo = std::log(1e-12), hi = std::log(1e6);
    if (drawn_width(c, std::exp(hi), cut_width) <= width)
        return std::exp(hi);
    for (int i = 0; i < 200; ++i) {
        double mid = (lo + hi) / 2;
        (drawn_width(c, std::exp(mid), cut_width) <= width ? lo : hi) = mid;
    }
    return std::exp(lo);
}

// round_step: the least of 1, 2, 5, 10, 20, ... that is at least `units`.
int64_t round_step(double units)
{
    for (int64_t magnitude = 1;; magnitude *= 10)
        for (int64_t m : {1, 2, 5})
            if (static_cast<double>(m * magnitude) >= units)
                return m * magnitude;
}

}  // namespace

NumberLine::NumberLine(std::vector<Span> intervals, double width, double cut_width)
{
    if (intervals.empty())
        return;
    std::vector<Span> c = clusters(std::move(intervals));
    double scale = fitting_scale(c, width, cut_width);
    lay_out(c, scale, cut_width, (width - drawn_width(c, scale, cut_width)) / 2);
}

double NumberLine::largest_scale(const std::vector<Span>& intervals, double width, double cut_width)
{
    return intervals.empty() ? 1e6 : fitting_scale(clusters(intervals), width, cut_width);
}

NumberLine NumberLine::at_scale(std::vector<Span> intervals, double scale, double cut_width)
{
    NumberLine line;
    if (!intervals.empty())
        line.lay_out(clusters(std::move(intervals)), scale, cut_width, 0);
    return line;
}

void NumberLine::lay_out(const std::vector<Span>& c, double scale, double cut_width, double x)
{
    for (size_t k = 0; k < c.size(); ++k) {
        double w = static_cast<double>(c[k].second - c[k].first) * scale;
        pieces_.push_back({c[k].first, c[k].second, x, x + w, false});
        x += w;
        if (k + 1 < c.size()) {
            double gap = gap_width(c, k, scale, cut_width);
            bool cut = may_cut(c, k) && static_cast<double>(c[k + 1].first - c[k].second) * scale > cut_width;
            pieces_.push_back({c[k].second, c[k + 1].first, x, x + gap, cut});
            x += gap;
        }
    }
}

double NumberLine::x(int64_t v) const
{
    if (pieces_.empty())
        return 0;
    auto p = std::lower_bound(pieces_.begin(), pieces_.end(), v, [](const Piece& q, int64_t w) { return q.to < w; });
    if (p == pieces_.end())
        return pieces_.back().x1;
    if (v <= p->from || p->to == p->from)
        return p->x0;
    return p->x0 + (p->x1 - p->x0) * static_cast<double>(v - p->from) / static_cast<double>(p->to - p->from);
}

std::vector<NumberLine::Cut> NumberLine::cuts() const
{
    std::vector<Cut> out;
    for (const Piece& p : pieces_)
        if (p.cut)
            out.push_back({p.from, p.to, p.x0, p.x1});
    return out;
}

std::vector<int64_t> NumberLine::ticks(double spacing) const
{
    std::vector<int64_t> out;
    for (const Piece& p : pieces_) {
        if (p.cut || p.from == p.to) {
            out.push_back(p.from);
            continue;
        }
        // A round step of 1, 2 or 5 times a power of ten, `spacing` apart.
        double units = spacing * static_cast<double>(p.to - p.from) / (p.x1 - p.x0);
        int64_t step = round_step(units);
        out.push_back(p.from);
        int64_t first = p.from / step * step;  // towards zero
        if (first <= p.from)
            first += step;
        for (int64_t t = first; t < p.to; t += step)
            out.push_back(t);
        out.push_back(p.to);
    }
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
