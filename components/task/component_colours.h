// ComponentColours: a colour for every component that keeps the large ones
// apart however many there are: the ten largest (by segments, ties by
// number) take ten colours far from each other, the others hues that step
// by the golden angle over three lightnesses.
#pragma once
#include <string>
#include <vector>

#include "segment_view.h"

class ComponentColours {
public:
    explicit ComponentColours(const ComponentsView& view);

    const std::string& of(int component) const { return colour_[static_cast<size_t>(component)]; }

    // Named: a component large enough to be named in the legend.
    struct Named {
        int component, segments;
    };
    // largest: up to `n` components by size, the largest first.
    std::vector<Named> largest(size_t n) const;

private:
    std::vector<std::string> colour_;  // by component number, from 1
    std::vector<Named> by_size_;
};
