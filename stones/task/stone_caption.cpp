#include "stone_caption.h"

#include <algorithm>
#include <vector>

#include "svg.h"

namespace {

std::string chain_text(const StonesView& view)
{
    if (view.chain.empty())
        return "empty (no chain is worth more than 0)";
    // Sixteen stones are still named one by one; a chain of 17 becomes just "17 stones", which
    // bounds the caption's width.
    if (view.chain.size() > 16)
        return std::to_string(view.chain.size()) + " stones";
    std::string t = "stones";
    for (size_t k = 0; k < view.chain.size(); ++k)
        t += (k ? ", " : " ") + std::to_string(view.chain[k]);
    return t;
}

// In each pair, first is the listed stone and second the chain stone it replaces. Two pairs are
// spelled out: with five, the text ends in "and 3 more". The caller skips an empty list, which
// would leave the sentence unfinished.
std::string twins_text(const StonesView& view)
{
    std::string t = "equal intervals, one join cost: the answer pays for stone";
    for (size_t k = 0; k < view.twins.size() && k < 2; ++k)
        t += (k ? ", " : " ") + std::to_string(view.twins[k].first) + " in place of the chain's " +
             std::to_string(view.twins[k].second);
    if (view.twins.size() > 2)
        t += ", and " + std::to_string(view.twins.size() - 2) + " more (in the stones' titles)";
    return t;
}

// caption_lines: a statement's figure (`figure`) leaves out the title and
// the best chain, which the statement's own text gives.
std::vector<TextLine> caption_lines(const StonesView& view, bool figure)
{
    std::vector<TextLine> v{{24, "Stones: N = " + std::to_string(view.stones.size()), 16, "#111", true},
                        {46, "best value " + two_decimals(view.optimum) + " · best chain: " + chain_text(view), 13}};
    if (const auto& a = view.answer) {
        std::string listed = std::to_string(a->numbers.size()) + " of " + std::to_string(a->count) + " stones read";
        std::string value = a->value ? "value " + two_decimals(*a->value) : "no value";
        v.push_back({66, "answer: " + listed + ", " + value, 13});
        std::string where = a->where.empty() ? "" : " (at " + a->where + ")";
        v.push_back({86, "checker: " + a->verdict + " — " + a->meaning + where, 13,
                     a->verdict == "OK" ? "#1b7a34" : "#b71c1c", true});
        if (a->order_warning)
            v.push_back({v.back().y + 20, "checker warns: kivide numbrid pole kasvavas järjekorras", 12, "#8a5a00"});
        if (!view.twins.empty())
            v.push_back({v.back().y + 20, twins_text(view), 12, "#444"});
    }
    if (figure) {
        v.erase(v.begin(), v.begin() + 2);
        for (TextLine& l : v)
            l.y -= 44;
    }
    return v;
}

// Swatch: one entry of the legend, the mark and its words.
struct Swatch {
    Style style;
    enum Shape { bar, underline, cut } shape;
    const char* text;
};

std::vector<Swatch> swatches(const StonesView& view, bool cuts)
{
    std::vector<Swatch> v{{Style{gain_fill(1)}, Swatch::bar, "gain > 0"},
                          {Style{gain_fill(-1)}, Swatch::bar, "gain < 0"},
                          {Style{gain_fill(0)}, Swatch::bar, "gain 0"},
                          {Style{"#fff", "#111", 1.8}, Swatch::bar, "in the best chain"}};
    if (view.answer) {
        v.push_back({Style{"none", "#c2185b", 2}, Swatch::underline, "listed, charged"});
        v.push_back({Style{"none", "#c2185b", 2, "3 2"}, Swatch::underline, "listed, free (within a listed stone)"});
    }
    if (cuts)
        v.push_back({Style{"none", "#666", 1}, Swatch::cut, "a long empty stretch, cut short"});
    return v;
}

}  // namespace

double stones_caption_bottom(const StonesView& view, bool figure)
{
    std::vector<TextLine> v = caption_lines(view, figure);
    return v.empty() ? 20 : v.back().y + 28;
}

void stones_caption(Svg& svg, const StonesView& view, bool cuts, bool figure)
{
    text_lines(svg, caption_lines(view, figure), 12);
    double x = 12, y = stones_caption_bottom(view, figure);
    for (const Swatch& s : swatches(view, cuts)) {
        if (s.shape == Swatch::bar) {
            svg.rect(x, y - 9, 18, 9, s.style);
        } else if (s.shape == Swatch::underline) {
            svg.line(x, y - 2, x + 18, y - 2, s.style);
        } else {
            svg.line(x, y - 4, x + 18, y - 4, s.style);
            svg.rect(x + 4, y - 9, 10, 10, Style{"#fff"});
            svg.line(x + 4, y + 1, x + 8, y - 9, s.style);
            svg.line(x + 10, y + 1, x + 14, y - 9, s.style);
        }
        svg.text(x + 24, y, s.text, 11, "start", "#444");
        x += 30 + text_width(s.text, 11);
    }
}

double stones_caption_width(const StonesView& view, bool cuts, bool figure)
{
    double w = 12;
    for (const Swatch& s : swatches(view, cuts))
        w += 30 + text_width(s.text, 11);
    return std::max(w, lines_width(caption_lines(view, figure), 12)) + 12;
}

std::string stones_summary(const StonesView& view)
{
    std::string t = "task=stones; n=" + std::to_string(view.stones.size()) + "; best=" + two_decimals(view.optimum);
    if (const auto& a = view.answer)
        t += "; answer=" + (a->value ? two_decimals(*a->value) : std::string("none")) + "; verdict=" + a->verdict;
    return t;
}
