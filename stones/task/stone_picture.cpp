#include "stone_picture.h"

#include <algorithm>
#include <utility>

#include "number_line.h"
#include "stone_caption.h"
#include "svg.h"

namespace {

constexpr double plot_left = 118, right_margin = 70;

// plot_width: a few stones get a narrower line, and a statement's figure
// a narrower one still, so that the text keeps its size when the figure is
// scaled down to a page.
double plot_width(size_t n, bool figure) { return figure ? (n <= 20 ? 360 : 640) : n <= 20 ? 640 : 1000; }
constexpr double lane_row = 14, label_size = 10;

// Bar: one stone's place in a stack of rows.
struct Bar {
    const ViewStone* stone;
    double x0, x1;  // drawn ends: at least 3 pixels apart
    int row = 0;
};

std::vector<Bar> bars(const std::vector<const ViewStone*>& stones, const NumberLine& line)
{
    std::vector<Bar> out;
    for (const ViewStone* s : stones) {
        double a = plot_left + line.x(s->left()), b = plot_left + line.x(s->right());
        double grow = std::max(0.0, 3 - (b - a)) / 2;
        out.push_back({s, a - grow, b + grow});
    }
    return out;
}

// gain_text: the label beside a bar, the number first, as the answer names it.
std::string gain_text(const ViewStone& s) { return "#" + std::to_string(s.number) + ": " + std::to_string(s.gain); }

// stack puts each bar, left to right, in the first row where it clears the
// bars before it; `label` reserves room for the gain on the right.
int stack(std::vector<Bar>& v, bool label)
{
    std::vector<size_t> order(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&v](size_t a, size_t b) { return v[a].x0 < v[b].x0; });
    std::vector<double> row_end;
    for (size_t i : order) {
        double end = v[i].x1 + (label ? text_width(gain_text(*v[i].stone), label_size) + 4 : 0);
        size_t r = 0;
        while (r < row_end.size() && row_end[r] + 2 > v[i].x0)
            ++r;
        if (r == row_end.size())
            row_end.push_back(end);
        row_end[r] = end;
        v[i].row = static_cast<int>(r);
    }
    return static_cast<int>(row_end.size());
}

std::string describe(const ViewStone& s)
{
    std::string t = "stone " + std::to_string(s.number) + ": centre " + std::to_string(s.centre) + ", radius " +
                    std::to_string(s.radius) + ", gain " + std::to_string(s.gain);
    if (s.in_chain)
        t += "; in the best chain";
    if (s.listed == Listed::charged)
        t += "; listed, charged";
    if (s.listed == Listed::free)
        t += "; listed, free (within another listed stone)";
    if (s.twin)
        t += "; pays the join cost where the best chain pays for stone " + std::to_string(s.twin) + ", of the same interval";
    return t;
}

void draw_bar(Svg& svg, const Bar& b, double y, double height, bool labels)
{
    const ViewStone& s = *b.stone;
    Style style{gain_fill(s.gain)};
    if (s.in_chain)
        style.stroke = "#111", style.stroke_width = height >= 6 ? 1.8 : 0.8;
    svg.rect(b.x0, y, b.x1 - b.x0, height, style, describe(s));
    if (labels)
        svg.text(b.x1 + 3, y + height - 1.5, gain_text(s), label_size, "start", "#333");
}

// Picture: the vertical order of the parts, top to bottom.
class Picture {
public:
    Picture(const StonesView& view, bool figure)
        : view_(view), figure_(figure), width_(plot_width(view.stones.size(), figure)), line_(intervals(view), width_, 60)
    {
    }

    std::string draw()
    {
        Layout l = layout();
        double y = stones_caption_bottom(view_, figure_) + 36;
        bool cuts = !line_.cuts().empty();
        double lanes = lane_height(l.chain_rows) + (view_.answer ? lane_height(l.charged_rows) : 0);
        double width = std::max({plot_left + width_ + right_margin, l.label_end + 8, stones_caption_width(view_, cuts, figure_)});
        // A statement's figure ends at its last row: the page gives the space below.
        Svg svg(width, y + lanes + 40 + l.rows * l.row + (figure_ ? 4 : 30));
        svg.desc(stones_summary(view_));
        stones_caption(svg, view_, cuts, figure_);
        y = lane(svg, y, "best chain", l.chain, l.chain_rows);
        if (view_.answer)
            y = lane(svg, y, "answer pays for", l.charged, l.charged_rows);
        axis(svg, y + 8);
        draw_stack(svg, y + 40, l);
        return svg.finish();
    }

private:
    // Layout: the bars of the two lanes and of the stack, in their rows.
    struct Layout {
        std::vector<Bar> chain, charged, all;
        int chain_rows, charged_rows, rows;
        double row;   // the stack's row height: thinner as the rows grow many
        bool labels;  // room for the gains beside the bars
        double label_end = 0;  // the right end of the rightmost label
    };

    Layout layout() const
    {
        std::vector<const ViewStone*> all, chain, charged;
        for (const ViewStone& s : view_.stones) {
            all.push_back(&s);
            if (s.in_chain)
                chain.push_back(&s);
            if (s.listed == Listed::charged)
                charged.push_back(&s);
        }
        Layout l{bars(chain, line_), bars(charged, line_), bars(all, line_), 0, 0, 0, 0, false};
        l.chain_rows = stack(l.chain, false);
        l.charged_rows = stack(l.charged, false);
        l.rows = stack(l.all, false);
        // Labels widen the bars, and so may need more rows: stacked again with them.
        l.labels = l.rows <= 40;
        if (l.labels)
            l.rows = stack(l.all, true);
        l.row = std::clamp(720.0 / std::max(l.rows, 1), 1.5, 18.0);
        l.labels = l.labels && l.row >= 13;
        if (l.labels)
            for (const Bar& b : l.all)
                l.label_end = std::max(l.label_end, b.x1 + 3 + text_width(gain_text(*b.stone), label_size));
        return l;
    }

    void draw_stack(Svg& svg, double y, const Layout& l)
    {
        svg.text(plot_left - 8, y + std::min(l.row, 12.0), "all stones", 11, "end", "#555");
        for (const Bar& b : l.all) {
            double top = y + b.row * l.row;
            draw_bar(svg, b, top + l.row * 0.1, l.row * 0.62, l.labels);
            if (b.stone->listed == Listed::no)
                continue;
            Style mark{"none", "#c2185b", std::max(1.0, l.row * 0.12)};
            if (b.stone->listed == Listed::free)
                mark.dash = "3 2";
            svg.line(b.x0, top + l.row * 0.86, b.x1, top + l.row * 0.86, mark);
        }
    }

    static std::vector<std::pair<int64_t, int64_t>> intervals(const StonesView& view)
    {
        std::vector<std::pair<int64_t, int64_t>> v;
        for (const ViewStone& s : view.stones)
            v.emplace_back(s.left(), s.right());
        return v;
    }

    static double lane_height(int rows) { return std::max(rows, 1) * lane_row + 10; }

    double lane(Svg& svg, double y, const char* name, const std::vector<Bar>& v, int rows)
    {
        svg.text(plot_left - 8, y + 11, name, 11, "end", "#555");
        svg.line(plot_left, y - 3, plot_left + width_, y - 3, Style{"none", "#ddd", 1});
        if (v.empty())
            svg.text(plot_left, y + 11, "(none)", 11, "start", "#888");
        for (const Bar& b : v)
            draw_bar(svg, b, y + b.row * lane_row + 1, lane_row - 4, false);
        return y + lane_height(rows);
    }

    void axis(Svg& svg, double y)
    {
        Style grey{"none", "#666", 1};
        svg.line(plot_left, y, plot_left + width_, y, grey);
        double last = -1e9;
        for (int64_t t : line_.ticks(90)) {
            double x = plot_left + line_.x(t);
            std::string label = std::to_string(t);
            if (x - last < text_width(label, 10) / 2 + 6)
                continue;
            svg.line(x, y, x, y + 4, grey);
            svg.text(x, y + 15, label, 10, "middle", "#444");
            last = x + text_width(label, 10) / 2;
        }
        for (const NumberLine::Cut& c : line_.cuts()) {
            double m = plot_left + (c.x0 + c.x1) / 2;
            svg.rect(m - 5, y - 5, 10, 10, Style{"#fff"});
            svg.line(m - 5, y + 5, m - 1, y - 5, grey);
            svg.line(m + 1, y + 5, m + 5, y - 5, grey);
        }
    }

    const StonesView& view_;
    bool figure_;
    double width_;
    NumberLine line_;
};

}  // namespace

std::string stones_picture(const StonesView& view, bool figure) { return Picture(view, figure).draw(); }
