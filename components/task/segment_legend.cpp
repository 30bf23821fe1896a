#include "segment_legend.h"

#include <algorithm>

#include "svg.h"

namespace {

constexpr double item_size = 11;

std::vector<Caption::Line> caption_lines(const ComponentsView& view, bool figure)
{
    std::vector<Caption::Line> v{
        {24, "Components: N = " + std::to_string(view.segments.size()) + " segments, " +
                 std::to_string(view.component_count) + " components", 16, "#111", true},
        {46, "components numbered in the order of their lowest-numbered segment", 13}};
    // The verdict lines exist only with an answer; the location is added only when there is one.
    if (const auto& a = view.answer) {
        v.push_back({68, "answer: K = " + std::to_string(a->count) + ", " + std::to_string(a->points.size()) + " points read", 13});
        std::string where = a->where.empty() ? "" : " (at " + a->where + ")";
        v.push_back({88, "checker: " + a->verdict + " — " + a->meaning + where, 13,
                     a->verdict == "Korras" ? "#1b7a34" : "#b71c1c", true});
    }
    // A figure drops the two title lines, which must therefore stay first, and moves the rest up
    // by 44: the answer line goes from 68 to 24, the checker line from 88 to 44. Without an answer
    // nothing is left.
    if (figure) {
        v.erase(v.begin(), v.begin() + 2);
        for (Caption::Line& l : v)
            l.y -= 44;
    }
    return v;
}

// The 24 is the offset at which draw starts an item's text after its mark, and 16 the gap to the
// next item; change it here and there together. A word has no mark, so it takes only its bold text
// and a gap of 10.
double item_width(const Caption::Item& i)
{
    return i.mark == Caption::Mark::word ? text_width(i.text, item_size, true) + 10 : 24 + text_width(i.text, item_size) + 16;
}

}  // namespace

// The cross is two lines without a title, so a fully transparent disc over them carries it. Any
// verdict other than the first two gets the square.
void point_mark(Svg& svg, double x, double y, PointVerdict v, double r, double stroke, const std::string& title)
{
    if (v == PointVerdict::claimed) {
        svg.circle(x, y, r, Style{"none", "#1b8a3a", stroke}, title);
    } else if (v == PointVerdict::unknown_point) {
        svg.line(x - r, y - r, x + r, y + r, Style{"none", "#d32f2f", stroke * 1.1});
        svg.line(x - r, y + r, x + r, y - r, Style{"none", "#d32f2f", stroke * 1.1});
        svg.circle(x, y, r, Style{"#fff0"}, title);
    } else {
        svg.rect(x - r, y - r, 2 * r, 2 * r, Style{"none", "#f29900", stroke}, title);
    }
}

Caption::Caption(const ComponentsView& view, const ComponentColours& colours, bool far, double wrap, bool figure)
    : lines_(caption_lines(view, figure))
{
    if (!lines_.empty())
        width_ = lines_width(lines_, 12) + 12;
    bottom_ = lines_.empty() ? 0 : lines_.back().y + 8;
    place({{Mark::endpoint, "endpoint", "#555"}, {Mark::ring, "zero-length segment", "#555"},
           {Mark::number, "component number, at its lowest-numbered segment", "#555"}}, wrap);
    if (view.answer) {
        std::vector<Item> row{{Mark::claimed, "right: names a new component", ""},
                              {Mark::unknown, "unknown point: no endpoint", ""},
                              {Mark::repeated, "repeated component", ""}};
        if (far)
            row.push_back({Mark::far, "far from the segments: at the edge, and in the whole plane", ""});
        place(row, wrap);
    }
    // Among many segments the numbers are hard to find: the largest
    // components (of more than one segment) are named with their colours.
    std::vector<ComponentColours::Named> named = colours.largest(6);
    std::erase_if(named, [](const ComponentColours::Named& n) { return n.segments < 2; });
    if (view.segments.size() > 60 && !named.empty()) {
        std::vector<Item> row{{Mark::word, "the largest:", ""}};
        for (const ComponentColours::Named& n : named)
            row.push_back({Mark::colour, "component " + std::to_string(n.component) + ", " + std::to_string(n.segments) + " segments",
                                   colours.of(n.component)});
        place(row, wrap);
    }
}

// place lays one row of items out after the lines so far, wrapping at `wrap`.
void Caption::place(std::vector<Item> row, double wrap)
{
    // Baselines are 18 below bottom_: with the last line at 46, bottom_ is 54, the first row sits
    // at 72 and leaves bottom_ at 76, and the next row starts at 94.
    double x = 12, y = bottom_ + 18;
    for (Item& i : row) {
        // An item wider than the wrap still stays where a row begins; without the x > 12 test it
        // would leave an empty row above it.
        if (x > 12 && x + item_width(i) > wrap)
            x = 12, y += 18;
        i.x = x, i.y = y;
        x += item_width(i);
        width_ = std::max(width_, x + 12);
        items_.push_back(i);
    }
    bottom_ = y + 4;
}

void Caption::draw(Svg& svg) const
{
    text_lines(svg, lines_, 12);
    for (const Item& i : items_) {
        double x = i.x + 8, y = i.y - 4;
        switch (i.mark) {
        case Mark::endpoint: svg.circle(x, y, 3.2, Style{i.colour}); break;
        case Mark::ring: svg.circle(x, y, 5, Style{"#fff", i.colour, 1.8}); break;
        case Mark::word: svg.text(i.x, i.y, i.text, item_size, "start", "#444", true); continue;
        case Mark::number: svg.text(x, i.y, "7", item_size, "middle", "#555", true); break;
        case Mark::claimed: point_mark(svg, x, y, PointVerdict::claimed, 6, 2, ""); break;
        case Mark::unknown: point_mark(svg, x, y, PointVerdict::unknown_point, 5, 2, ""); break;
        case Mark::repeated: point_mark(svg, x, y, PointVerdict::repeated_component, 5, 2, ""); break;
        case Mark::far: svg.circle(x, y, 7, Style{"none", "#555", 1, "2 2"}); break;
        case Mark::colour: svg.rect(x - 8, y - 4, 16, 8, Style{i.colour}); break;
        }
        svg.text(i.x + 24, i.y, i.text, item_size, "start", "#444");
    }
}
