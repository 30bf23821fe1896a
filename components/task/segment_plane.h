// Plane: where a components picture puts each point, one scale for both
// axes and y upwards, fitted to the segments, so that one answer point far
// from them cannot squeeze the segments into a corner.
//
// Contracts:
// - The fitted box holds every segment and every answer point that lies
//   within a quarter of the box's larger side from it; the other answer
//   points are far(), and at() puts them on the frame's edge, towards
//   where they lie.
// - With no segments the box is the answer's points (none is far); with
//   nothing at all it is the point 0, 0.
// - axes() draws round numbers along the bottom and the left edge, steps
//   of 1, 2 or 5 times a power of ten, at least 60 pixels apart.
// - Broken (a statement's figure): each axis is a NumberLine of the
//   segments' ranges (and the near points'), so a stretch where no
//   segment's x (or y) range lies and that is longer than a quarter of the
//   axis is cut short and marked // on the axis and across the plane.
//   Every segment lies within one piece of each axis, and both axes have
//   one scale, so every segment's length and angles stay true.
#pragma once
#include <optional>
#include <utility>

#include "number_line.h"

#include "segment_view.h"

class Svg;

class Plane {
public:
    Plane(const ComponentsView& view, double left, double top, double size, bool broken = false);

    bool far(int x, int y) const;
    std::pair<double, double> at(int x, int y) const;
    double x(int v) const { return broken_ ? left_ + broken_->x.x(v) : left_ + (v - lo_x_) * scale_; }
    double y(int v) const { return broken_ ? top_ + height() - broken_->y.x(v) : top_ + (hi_y_ - v) * scale_; }
    double width() const { return broken_ ? broken_->x.length() : (hi_x_ - lo_x_) * scale_; }
    double height() const { return broken_ ? broken_->y.length() : (hi_y_ - lo_y_) * scale_; }

    void axes(Svg& svg) const;

private:
    void broken_axes(Svg& svg) const;

    struct Lines {
        NumberLine x, y;
    };
    double left_, top_, scale_ = 1;
    int lo_x_ = 0, hi_x_ = 0, lo_y_ = 0, hi_y_ = 0;
    std::optional<Lines> broken_;
};

// round_step: the smallest of 1, 2, 5 times a power of ten at least `raw`.
long long round_step(double raw);
