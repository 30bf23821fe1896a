// NumberLine: the pixel of every coordinate of a set of intervals on one
// line, with long empty stretches cut short, so that stones a few units
// wide stay visible when others lie two billion units away.
//
// Contracts:
// - The line covers the smallest left end to the largest right end. Where
//   intervals overlap or touch (a cluster) the scale is one and the same
//   everywhere; an empty stretch between clusters is drawn to that scale
//   too, unless that would make it wider than `cut_width`: then it is a
//   cut, drawn `cut_width` wide and listed by cuts().
// - The scale is the largest that fits the drawing into `width` pixels;
//   x() is non-decreasing in v and lies within 0..width.
// - Points alone (every interval of length 0) are spread cut_width apart,
//   centred in the width.
// - at_scale() draws the line from 0 at a scale given, with the same
//   cuts; length() is where it ends. Two lines at one scale (the largest
//   each allows, the smaller of the two) keep a plane's angles true.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class NumberLine {
public:
    NumberLine(std::vector<std::pair<int64_t, int64_t>> intervals, double width, double cut_width);

    static double largest_scale(const std::vector<std::pair<int64_t, int64_t>>& intervals, double width, double cut_width);
    static NumberLine at_scale(std::vector<std::pair<int64_t, int64_t>> intervals, double scale, double cut_width);

    double x(int64_t v) const;
    double length() const { return pieces_.empty() ? 0 : pieces_.back().x1; }

    struct Cut {
        int64_t from, to;  // the stretch left out
        double x0, x1;     // where it is drawn
    };
    std::vector<Cut> cuts() const;

    // ticks: values worth labelling, at least `spacing` pixels apart where
    // the scale allows: cluster ends and round numbers within clusters.
    std::vector<int64_t> ticks(double spacing) const;

private:
    NumberLine() = default;
    void lay_out(const std::vector<std::pair<int64_t, int64_t>>& clusters, double scale, double cut_width, double x);

    struct Piece {
        int64_t from, to;
        double x0, x1;
        bool cut;
    };
    std::vector<Piece> pieces_;  // clusters and the stretches between, left to right
};
