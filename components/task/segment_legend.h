// The words around a components picture: the caption (N, the components,
// the answer's count and the checker's verdict with the judge bridge's
// reason) and a legend of every mark the picture draws, with the largest
// components named where there are many segments. Lines are laid out so
// that none is cut: the legend wraps, and width() is what the caption needs.
#pragma once
#include <string>
#include <vector>

#include "answer_check.h"
#include "component_colours.h"
#include "segment_view.h"
#include "svg.h"

// point_mark: an answer point's mark, by the checker's verdict on it.
void point_mark(Svg& svg, double x, double y, PointVerdict v, double r, double stroke, const std::string& title);

class Caption {
public:
    // figure: a statement's figure, whose own text gives the title lines.
    Caption(const ComponentsView& view, const ComponentColours& colours, bool far, double wrap, bool figure = false);

    double bottom() const { return bottom_; }
    double width() const { return width_; }
    void draw(Svg& svg) const;

    using Line = TextLine;
    enum class Mark { word, endpoint, ring, number, claimed, unknown, repeated, far, colour };
    struct Item {
        Mark mark;
        std::string text, colour;
        double x = 0, y = 0;
    };

private:
    void place(std::vector<Item> row, double wrap);

    std::vector<Line> lines_;
    std::vector<Item> items_;
    double bottom_ = 0, width_ = 0;
};
