#include "stone_caption.h"

#include "svg.h"

namespace {

std::string chain_text(const StonesView& view)
{
    if (view.chain.empty())
        return "empty (no chain is worth more than 0)";
    if (view.chain.size() > 16)
        return std::to_string(view.chain.size()) + " stones";
    std::string t = "stones";
    for (size_t k = 0; k < view.chain.size(); ++k)
        t += (k ? ", " : " ") + std::to_string(view.chain[k]);
    return t;
}

void legend(Svg& svg, double y, const StonesView& view)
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
    if (!view.answer)
        return;
    svg.line(x, y - 2, x + 18, y - 2, Style{"none", "#c2185b", 2});
    svg.text(x + 24, y, "listed, charged", 11, "start", "#444");
    x += 30 + text_width("listed, charged", 11);
    svg.line(x, y - 2, x + 18, y - 2, Style{"none", "#c2185b", 2, "3 2"});
    svg.text(x + 24, y, "listed, free (within a listed stone)", 11, "start", "#444");
}

}  // namespace

void stones_caption(Svg& svg, const StonesView& view)
{
    svg.text(12, 24, "Stones: N = " + std::to_string(view.stones.size()), 16, "start", "#111", true);
    svg.text(12, 46, "best value " + two_decimals(view.optimum) + " · best chain: " + chain_text(view), 13);
    double y = 66;
    if (const auto& a = view.answer) {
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
    legend(svg, y + 8, view);
}

std::string stones_summary(const StonesView& view)
{
    std::string t = "task=stones; n=" + std::to_string(view.stones.size()) + "; best=" + two_decimals(view.optimum);
    if (const auto& a = view.answer)
        t += "; answer=" + (a->value ? two_decimals(*a->value) : std::string("none")) + "; verdict=" + a->verdict;
    return t;
}
