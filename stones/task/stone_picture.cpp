#include "stone_picture.h"

#include <algorithm>
#include <utility>

#include "number_line.h"
#include "svg.h"

namespace {

constexpr double plot_left = 118, right_margin = 70;

// plot_width: a few stones get a narrower line, so that a statement's
// figure keeps its text large.
double plot_width(size_t n) { return n <= 20 ? 640 : 1000; }
constexpr double lane_row = 14, label_size = 10;

std::string gain_fill(int32_t gain) { return gain > 0 ? "#3b78c3" : gain < 0 ? "#e07b39" : "#9e9e9e"; }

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
    explicit Picture(const StonesView& view)
        : view_(view), width_(plot_width(view.stones.size())), line_(intervals(view), width_, 60)
    {
    }

    std::string draw()
    {
        std::vector<const ViewStone*> all, chain, charged;
        for (const ViewStone& s : view_.stones) {
            all.push_back(&s);
            if (s.in_chain)
                chain.push_back(&s);
            if (s.listed == Listed::charged)
                charged.push_back(&s);
        }
        std::vector<Bar> chain_bars = bars(chain, line_), charged_bars = bars(charged, line_), stack_bars = bars(all, line_);
        int rows = stack(stack_bars, false);
        bool labels = rows <= 40;
        if (labels)
            rows = stack(stack_bars, true);
        double row = std::clamp(720.0 / std::max(rows, 1), 1.5, 18.0);
        labels = labels && row >= 13;
        int chain_rows = stack(chain_bars, false), charged_rows = stack(charged_bars, false);

        double y = 110 + (view_.answer ? 56 : 0);
        double lanes_height = lane_height(chain_rows) + (view_.answer ? lane_height(charged_rows) : 0);
        double height = y + lanes_height + 40 + rows * row + 30;
        Svg svg(plot_left + width_ + right_margin, height);
        svg.desc(summary());
        caption(svg);
        y = lane(svg, y, "best chain", chain_bars, chain_rows);
        if (view_.answer)
            y = lane(svg, y, "answer pays for", charged_bars, charged_rows);
        axis(svg, y + 8);
        y += 40;
        svg.text(plot_left - 8, y + std::min(row, 12.0), "all stones", 11, "end", "#555");
        for (const Bar& b : stack_bars) {
            double top = y + b.row * row;
            draw_bar(svg, b, top + row * 0.1, row * 0.62, labels);
            if (b.stone->listed != Listed::no) {
                Style mark{"none", "#c2185b", std::max(1.0, row * 0.12)};
                if (b.stone->listed == Listed::free)
                    mark.dash = "3 2";
                svg.line(b.x0, top + row * 0.86, b.x1, top + row * 0.86, mark);
            }
        }
        return svg.finish();
    }

private:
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
            if (x - last < text_width(label, 10) / 2 + 6 + (last > -1e8 ? 0 : 0))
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

    void caption(Svg& svg)
    {
        svg.text(12, 24, "Stones: N = " + std::to_string(view_.stones.size()), 16, "start", "#111", true);
        svg.text(12, 46, "best value " + two_decimals(view_.optimum) + " · best chain: " + chain_text(), 13);
        double y = 66;
        if (const auto& a = view_.answer) {
            std::string listed = std::to_string(a->numbers.size()) + " of " + std::to_string(a->count) + " stones read";
            std::string value = a->value ? "value " + two_decimals(*a->value) : "no value";
            svg.text(12, y, "answer: " + listed + ", " + value, 13);
            svg.text(12, y + 20, "checker: " + a->verdict + " (" + a->meaning + ")", 13, "start",
                     a->verdict == "OK" ? "#1b7a34" : "#b71c1c", true);
            y += 40;
            if (a->order_warning)
                svg.text(12, y, "checker warns: kivide numbrid pole kasvavas järjekorras (not in increasing order)", 12,
                         "start", "#8a5a00");
            y += 16;
        }
        legend(svg, y + 8);
    }

    // summary: the figures a gallery shows beside the picture.
    std::string summary() const
    {
        std::string t = "task=stones; n=" + std::to_string(view_.stones.size()) + "; best=" + two_decimals(view_.optimum);
        if (const auto& a = view_.answer)
            t += "; answer=" + (a->value ? two_decimals(*a->value) : std::string("none")) + "; verdict=" + a->verdict;
        return t;
    }

    std::string chain_text() const
    {
        if (view_.chain.empty())
            return "empty (no chain is worth more than 0)";
        if (view_.chain.size() > 16)
            return std::to_string(view_.chain.size()) + " stones";
        std::string t = "stones";
        for (size_t k = 0; k < view_.chain.size(); ++k)
            t += (k ? ", " : " ") + std::to_string(view_.chain[k]);
        return t;
    }

    void legend(Svg& svg, double y)
    {
        double x = 12;
        auto swatch = [&](const Style& s, const char* text) {
            svg.rect(x, y - 9, 18, 9, s);
            svg.text(x + 24, y, text, 11, "start", "#444");
            x += 30 + text_width(text, 11);
        };
        swatch(Style{gain_fill(1)}, "gain > 0");
        swatch(Style{gain_fill(-1)}, "gain < 0");
        swatch(Style{gain_fill(0)}, "gain 0");
        swatch(Style{"#fff", "#111", 1.8}, "in the best chain");
        if (!view_.answer)
            return;
        svg.line(x, y - 2, x + 18, y - 2, Style{"none", "#c2185b", 2});
        svg.text(x + 24, y, "listed, charged", 11, "start", "#444");
        x += 30 + text_width("listed, charged", 11);
        svg.line(x, y - 2, x + 18, y - 2, Style{"none", "#c2185b", 2, "3 2"});
        svg.text(x + 24, y, "listed, free (within a listed stone)", 11, "start", "#444");
    }

    const StonesView& view_;
    double width_;
    NumberLine line_;
};

}  // namespace

std::string stones_picture(const StonesView& view) { return Picture(view).draw(); }
