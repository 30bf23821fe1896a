/*
 * Ranks the components by segment count once, in the constructor, and stores a colour per
 * component number; lookups afterwards only read the two tables.
 */
#include "component_colours.h"

#include <algorithm>

#include "svg.h"

namespace {

constexpr const char* distinct[] = {"#1f5fbf", "#c62828", "#2e8b3a", "#7b3fb0", "#e07b00",
                                    "#00897b", "#8d5524", "#d81b8c", "#6b7d00", "#37474f"};
constexpr double lightness[] = {0.36, 0.5, 0.62};

}  // namespace

ComponentColours::ComponentColours(const ComponentsView& view)
{
    // Slot 0 stays unused so that component numbers index directly; every segment's number must
    // lie in 0..component_count.
    std::vector<int> size(static_cast<size_t>(view.component_count) + 1, 0);
    for (const Segment& s : view.segments)
        ++size[static_cast<size_t>(s.component)];
    for (int c = 1; c <= view.component_count; ++c)
        by_size_.push_back({c, size[static_cast<size_t>(c)]});
    // Stable, because the entries were pushed in number order: equal sizes keep the lower number
    // first.
    std::stable_sort(by_size_.begin(), by_size_.end(), [](const Named& a, const Named& b) { return a.segments > b.segments; });
    colour_.assign(size.size(), "#555");
    for (size_t rank = 0; rank < by_size_.size(); ++rank) {
        int c = by_size_[rank].component;
        // Past the tenth rank the hue and lightness follow the component's number, not its rank.
        colour_[static_cast<size_t>(c)] = rank < std::size(distinct) ? distinct[rank] : hue_colour(c, lightness[c % 3]);
    }
}

std::vector<ComponentColours::Named> ComponentColours::largest(size_t n) const
{
    return {by_size_.begin(), by_size_.begin() + static_cast<std::ptrdiff_t>(std::min(n, by_size_.size()))};
}
