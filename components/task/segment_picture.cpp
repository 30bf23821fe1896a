#include "segment_picture.h"

#include <algorithm>

#include "svg.h"

namespace {

constexpr double plot_size = 800, margin = 24, top = 118;

// Plane: the pixel of a point, one scale for both axes, y upwards.
class Plane {
public:
    explicit Plane(const ComponentsView& view)
    {
        auto take = [this](int16_t x, int16_t y) {
            lo_x_ = std::min(lo_x_, int{x}), hi_x_ = std::max(hi_x_, int{x});
            lo_y_ = std::min(lo_y_, int{y}), hi_y_ = std::max(hi_y_, int{y});
        };
        for (const Segment& s : view.segments)
            take(s.x1, s.y1), take(s.x2, s.y2);
        if (view.answer)
            for (const AnswerPoint& p : view.answer->points)
                take(p.x, p.y);
        if (lo_x_ > hi_x_)
            lo_x_ = hi_x_ = lo_y_ = hi_y_ = 0;
        scale_ = plot_size / std::max({hi_x_ - lo_x_, hi_y_ - lo_y_, 1});
    }

    double x(int v) const { return margin + (v - lo_x_) * scale_; }
    double y(int v) const { return top + (hi_y_ - v) * scale_; }
    double width() const { return (hi_x_ - lo_x_) * scale_; }
    double height() const { return (hi_y_ - lo_y_) * scale_; }

private:
    int lo_x_ = INT16_MAX, hi_x_ = INT16_MIN, lo_y_ = INT16_MAX, hi_y_ = INT16_MIN;
    double scale_ = 1;
};

// Sizes: strokes, dots and labels thin out as the picture fills up.
struct Sizes {
    double stroke, dot, label;
    explicit Sizes(size_t n, int components)
        : stroke(n <= 50 ? 2.5 : n <= 300 ? 1.6 : 1.0), dot(n <= 50 ? 3.2 : n <= 300 ? 2.0 : 1.3),
          label(components <= 60 ? 12 : components <= 300 ? 9 : 7)
    {
    }
};

std::string describe(const Segment& s, size_t i)
{
    return "segment " + std::to_string(i) + ": (" + std::to_string(s.x1) + ", " + std::to_string(s.y1) + ") to (" +
           std::to_string(s.x2) + ", " + std::to_string(s.y2) + "), component " + std::to_string(s.component);
}

void segments(Svg& svg, const ComponentsView& view, const Plane& at, const Sizes& size)
{
    for (size_t i = 0; i < view.segments.size(); ++i) {
        const Segment& s = view.segments[i];
        std::string colour = hue_colour(s.component);
        if (s.x1 == s.x2 && s.y1 == s.y2) {
            svg.circle(at.x(s.x1), at.y(s.y1), size.dot + 2, Style{"#fff", colour, 1.8}, describe(s, i + 1));
            continue;
        }
        Style stroke{"none", colour, size.stroke};
        svg.polyline(num(at.x(s.x1)) + "," + num(at.y(s.y1)) + " " + num(at.x(s.x2)) + "," + num(at.y(s.y2)), stroke);
        svg.circle(at.x(s.x1), at.y(s.y1), size.dot, Style{colour}, describe(s, i + 1));
        svg.circle(at.x(s.x2), at.y(s.y2), size.dot, Style{colour}, describe(s, i + 1));
    }
    // Labels last, so that no segment covers one.
    int16_t next = 1;
    for (const Segment& s : view.segments)
        if (s.component == next) {
            double mx = (at.x(s.x1) + at.x(s.x2)) / 2, my = (at.y(s.y1) + at.y(s.y2)) / 2;
            svg.halo_text(mx, my - size.dot - 2, std::to_string(next), size.label, hue_colour(next));
            ++next;
        }
}

void mark(Svg& svg, double x, double y, PointVerdict v, double r, const std::string& title)
{
    if (v == PointVerdict::claimed) {
        svg.circle(x, y, r, Style{"none", "#1b8a3a", 2}, title);
    } else if (v == PointVerdict::unknown_point) {
        svg.line(x - r, y - r, x + r, y + r, Style{"none", "#d32f2f", 2.2});
        svg.line(x - r, y + r, x + r, y - r, Style{"none", "#d32f2f", 2.2});
        svg.circle(x, y, r, Style{"#fff0"}, title);
    } else {
        svg.rect(x - r, y - r, 2 * r, 2 * r, Style{"none", "#f29900", 2}, title);
    }
}

const char* verdict_name(PointVerdict v)
{
    return v == PointVerdict::claimed ? "right" : v == PointVerdict::unknown_point ? "unknown point" : "repeated component";
}

void answer_points(Svg& svg, const PointsView& a, const Plane& at, const Sizes& size)
{
    for (size_t p = 0; p < a.points.size(); ++p) {
        const AnswerPoint& q = a.points[p];
        std::string title = "answer point " + std::to_string(p + 1) + ": " + std::to_string(q.x) + ", " +
                            std::to_string(q.y) + ", " + verdict_name(q.verdict);
        mark(svg, at.x(q.x), at.y(q.y), q.verdict, size.dot + 4.5, title);
    }
}

void legend(Svg& svg, double y, bool answer)
{
    svg.circle(18, y - 4, 3.2, Style{"#555"});
    svg.text(28, y, "endpoint", 11, "start", "#444");
    svg.circle(100, y - 4, 5, Style{"#fff", "#555", 1.8});
    svg.text(112, y, "zero-length segment", 11, "start", "#444");
    svg.text(250, y, "7", 11, "start", "#555", true);
    svg.text(262, y, "component number", 11, "start", "#444");
    if (!answer)
        return;
    mark(svg, 400, y - 4, PointVerdict::claimed, 6, "");
    svg.text(412, y, "right", 11, "start", "#444");
    mark(svg, 460, y - 4, PointVerdict::unknown_point, 5, "");
    svg.text(472, y, "unknown point", 11, "start", "#444");
    mark(svg, 570, y - 4, PointVerdict::repeated_component, 5, "");
    svg.text(582, y, "repeated component", 11, "start", "#444");
}

}  // namespace

std::string components_picture(const ComponentsView& view)
{
    Plane at(view);
    Sizes size(view.segments.size(), view.component_count);
    double width = std::max(at.width() + 2 * margin, 720.0), height = top + at.height() + margin + 10;
    Svg svg(width, height);
    std::string summary = "task=components; n=" + std::to_string(view.segments.size()) +
                          "; components=" + std::to_string(view.component_count);
    if (view.answer)
        summary += "; points=" + std::to_string(view.answer->points.size()) + "; verdict=" + view.answer->verdict;
    svg.desc(summary);
    svg.text(12, 24, "Components: N = " + std::to_string(view.segments.size()) + " segments, " +
                         std::to_string(view.component_count) + " components", 16, "start", "#111", true);
    svg.text(12, 46, "components numbered in the order of their lowest-numbered segment", 13);
    if (const auto& a = view.answer) {
        std::string read = "answer: K = " + std::to_string(a->count) + ", " + std::to_string(a->points.size()) +
                           " points read · checker: " + a->verdict + " (" + a->meaning + ")";
        svg.text(12, 68, read, 13, "start", a->verdict == "Korras" ? "#1b7a34" : "#b71c1c", true);
    }
    legend(svg, 94, view.answer.has_value());
    svg.rect(margin - 8, top - 8, at.width() + 16, at.height() + 16, Style{"none", "#eee", 1});
    segments(svg, view, at, size);
    if (view.answer)
        answer_points(svg, *view.answer, at, size);
    return svg.finish();
}
