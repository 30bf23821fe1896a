/*
 * Draws a ComponentsView as one SVG string, laid out from the top down. The caption comes first
 * because its bottom edge sets where the plane starts, and the plane's size then fixes the canvas,
 * which Svg takes at construction. The parts are drawn in a deliberate order, since later SVG
 * shapes cover earlier ones: caption, frame, axes, segments, answer points, and an inset when some
 * point is far. The helpers keep no state between them; the main picture's parts share one Plane
 * and one Sizes, so positions and weights agree.
 */
#include "segment_picture.h"

#include <algorithm>
#include <vector>

#include "component_colours.h"
#include "segment_legend.h"
#include "segment_plane.h"
#include "svg.h"

namespace {

// Pixels for the longer side of the inset. It sets both the inset's scale and the room the canvas
// reserves for it.
constexpr double inset_size = 170;

// Frame: where the plane goes; a statement's figure is smaller, with the
// same text, and needs no room for a full-size caption.
struct Frame {
    double size, left, least_width;
    // The left margin holds the y axis labels, which end 14 pixels left of the plane.
    explicit Frame(bool figure) : size(figure ? 360 : 800), left(figure ? 60 : 72), least_width(figure ? 0 : 720) {}
};

// Sizes: strokes, dots and labels thin out as the picture fills up, and the
// answer's marks as they grow many, so that a thousand marks leave the
// segments visible and a few stand out among a thousand segments.
struct Sizes {
    double stroke, dot, label, mark, mark_stroke;
    // Each limit belongs to the thicker class: 300 segments get a stroke of 1.6, 301 get 1.0.
    // Segments, components and answer points are judged separately, so a short answer keeps large
    // marks on a crowded picture.
    Sizes(size_t n, int components, size_t points)
        : stroke(n <= 50 ? 2.5 : n <= 300 ? 1.6 : 1.0), dot(n <= 50 ? 3.2 : n <= 300 ? 2.0 : 1.3),
          label(components <= 60 ? 12 : components <= 300 ? 9 : 7),
          mark(points <= 50 ? 7.7 : points <= 300 ? 5 : 3.5), mark_stroke(points <= 50 ? 2 : points <= 300 ? 1.4 : 1)
    {
    }
};

// i is the segment's number counted from 1, so callers with a vector index pass i + 1.
std::string describe(const Segment& s, size_t i)
{
    return "segment " + std::to_string(i) + ": (" + std::to_string(s.x1) + ", " + std::to_string(s.y1) + ") to (" +
           std::to_string(s.x2) + ", " + std::to_string(s.y2) + "), component " + std::to_string(s.component);
}

void segments(Svg& svg, const ComponentsView& view, const Plane& at, const Sizes& size, const ComponentColours& colours)
{
    for (size_t i = 0; i < view.segments.size(); ++i) {
        const Segment& s = view.segments[i];
        const std::string& colour = colours.of(s.component);
        // A polyline between two equal points would show nothing to tell it from an ordinary
        // endpoint, so a zero-length segment becomes a white-filled ring, 2 pixels wider in radius
        // than a dot.
        if (s.x1 == s.x2 && s.y1 == s.y2) {
            svg.circle(at.x(s.x1), at.y(s.y1), size.dot + 2, Style{"#fff", colour, 1.8}, describe(s, i + 1));
            continue;
        }
        Style stroke{"none", colour, size.stroke};
        svg.polyline(num(at.x(s.x1)) + "," + num(at.y(s.y1)) + " " + num(at.x(s.x2)) + "," + num(at.y(s.y2)), stroke);
        // Both dots carry the segment's description, so either end identifies it; they follow the
        // line so that they lie on top of it.
        svg.circle(at.x(s.x1), at.y(s.y1), size.dot, Style{colour}, describe(s, i + 1));
        svg.circle(at.x(s.x2), at.y(s.y2), size.dot, Style{colour}, describe(s, i + 1));
    }
    // Labels last, so that no segment covers one.
    int16_t next = 1;
    // One pass is enough because component numbers first appear in rising order: with components
    // 1, 1, 2, 1, 3 the labels go to segments 1, 3 and 5. If a higher number appeared before a
    // lower one, its label would move to a later segment or be lost.
    for (const Segment& s : view.segments)
        if (s.component == next) {
            double mx = (at.x(s.x1) + at.x(s.x2)) / 2, my = (at.y(s.y1) + at.y(s.y2)) / 2;
            svg.halo_text(mx, my - size.dot - 2, std::to_string(next), size.label, colours.of(next));
            ++next;
        }
}

const char* verdict_name(PointVerdict v)
{
    // Every verdict other than claimed and unknown_point is named a repeat, so a new PointVerdict
    // value needs its own case here.
    return v == PointVerdict::claimed ? "right" : v == PointVerdict::unknown_point ? "unknown point" : "repeated component";
}

void answer_points(Svg& svg, const PointsView& a, const Plane& plane, const Sizes& size)
{
    for (size_t p = 0; p < a.points.size(); ++p) {
        const AnswerPoint& q = a.points[p];
        std::string title = "answer point " + std::to_string(p + 1) + ": " + std::to_string(q.x) + ", " +
                            std::to_string(q.y) + ", " + verdict_name(q.verdict);
        // at() pulls a far point to the edge of the box, while the title keeps the coordinates the
        // answer gave.
        auto [x, y] = plane.at(q.x, q.y);
        if (plane.far(q.x, q.y)) {
            title += "; far from the segments, drawn at the edge";
            svg.circle(x, y, size.mark + 3, Style{"none", "#555", 1, "2 2"});
        }
        point_mark(svg, x, y, q.verdict, size.mark, size.mark_stroke, title);
    }
}

// inset: the whole plane at a small scale, the segments' box and every
// answer point, for answers with points far from the segments.
void inset(Svg& svg, const ComponentsView& view, double left, double top)
{
    // The limits start inverted so that the first take replaces them all. The caller must have
    // found a far point first: that guarantees an answer to dereference, and also a segment, since
    // without segments no point is far.
    int lo_x = INT16_MAX, hi_x = INT16_MIN, lo_y = INT16_MAX, hi_y = INT16_MIN;
    auto take = [&](int x, int y) { lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x), lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y); };
    for (const Segment& s : view.segments)
        take(s.x1, s.y1), take(s.x2, s.y2);
    // Saved before the answer's points widen the limits, so that box stays the segments' own.
    int box[4] = {lo_x, hi_x, lo_y, hi_y};
    for (const AnswerPoint& p : view.answer->points)
        take(p.x, p.y);
    // The larger extent sets the scale for both axes: 1000 by 500 units gives 0.17, an inset of
    // 170 by 85 pixels.
    double scale = inset_size / std::max({hi_x - lo_x, hi_y - lo_y, 1});
    auto x = [&](int v) { return left + (v - lo_x) * scale; };
    auto y = [&](int v) { return top + (hi_y - v) * scale; };
    svg.text(left, top - 14, "the whole plane", 11, "start", "#444", true);
    svg.rect(left - 4, top - 4, (hi_x - lo_x) * scale + 8, (hi_y - lo_y) * scale + 8, Style{"none", "#bbb", 1});
    // The top edge is the highest y, box[3], because y grows upwards in the plane and downwards in
    // SVG. The minimum of 2 pixels keeps a small box visible: 10 units out of 65535 would be about
    // 0.03 pixels.
    svg.rect(x(box[0]), y(box[3]), std::max((box[1] - box[0]) * scale, 2.0), std::max((box[3] - box[2]) * scale, 2.0),
             Style{"#dde4ee", "#8899aa", 1}, "the segments");
    for (const AnswerPoint& p : view.answer->points)
        point_mark(svg, x(p.x), y(p.y), p.verdict, 3.5, 1.2, "");
    svg.text(left, top + (hi_y - lo_y) * scale + 20, "x " + std::to_string(lo_x) + " to " + std::to_string(hi_x), 10, "start", "#555");
    svg.text(left, top + (hi_y - lo_y) * scale + 34, "y " + std::to_string(lo_y) + " to " + std::to_string(hi_y), 10, "start", "#555");
    svg.rect(left, top + (hi_y - lo_y) * scale + 42, 12, 8, Style{"#dde4ee", "#8899aa", 1});
    svg.text(left + 16, top + (hi_y - lo_y) * scale + 50, "the segments' box", 10, "start", "#555");
}

// Without an answer nothing is far, and the picture gets no inset.
bool any_far(const ComponentsView& view, const Plane& plane)
{
    if (view.answer)
        for (const AnswerPoint& p : view.answer->points)
            if (plane.far(p.x, p.y))
                return true;
    return false;
}

std::string summary(const ComponentsView& view)
{
    std::string t = "task=components; n=" + std::to_string(view.segments.size()) +
                    "; components=" + std::to_string(view.component_count);
    if (view.answer)
        t += "; points=" + std::to_string(view.answer->points.size()) + "; verdict=" + view.answer->verdict;
    return t;
}

}  // namespace

std::string components_picture(const ComponentsView& view, bool figure)
{
    ComponentColours colours(view);
    Frame f(figure);
    // This plane serves only the far test, which compares coordinates with the fitted box and
    // ignores left and top. The real plane can't be built yet, as its top depends on the caption,
    // which itself must know whether a point is far.
    bool far = any_far(view, Plane(view, 0, 0, f.size));
    Caption caption(view, colours, far, f.left + f.size + 24, figure);
    double top = caption.bottom() + 24;
    Plane at(view, f.left, top, f.size, figure);
    Sizes size(view.segments.size(), view.component_count, view.answer ? view.answer->points.size() : 0);
    // The inset starts 60 pixels right of the plane and is at most 170 wide, so the extra 230
    // leaves the same margin of 24. Taking the caption's width into account keeps its lines from
    // being cut.
    double width = std::max({f.left + at.width() + 24 + (far ? inset_size + 60 : 0), f.least_width, caption.width()});
    // The 36 pixels hold the x axis labels, whose baseline is 23 below the plane. The inset's last
    // line of text ends at most 20 + 170 + 50 = 240 below top, within the 254 reserved.
    double height = top + std::max(at.height() + 36, far ? inset_size + 84 : 0.0);
    Svg svg(width, height);
    svg.desc(summary(view));
    caption.draw(svg);
    // The 8 pixels around the plane match the offset at which Plane draws its axes; change both
    // together.
    svg.rect(f.left - 8, top - 8, at.width() + 16, at.height() + 16, Style{"none", "#eee", 1});
    at.axes(svg);
    segments(svg, view, at, size, colours);
    if (view.answer)
        answer_points(svg, *view.answer, at, size);
    if (far)
        inset(svg, view, f.left + at.width() + 60, top + 20);
    return svg.finish();
}
