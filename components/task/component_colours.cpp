#include "component_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* distinct[] = {"#1f5fbf", "#c62828", "#2e8b3a", "#7b3fb0", "#e07b00",
                                    "#00897b", "#8d5524", "#d81b8c", "#6b7d00", "#37474f"};

// hue: HSL with saturation 0.65 at one of three lightnesses, as RGB.
std::string hue(int k)
{
    double l = k % 3 == 0 ? 0.36 : k % 3 == 1 ? 0.5 : 0.62;
    double h = std::fmod(k * 137.508, 360.0) / 60.0, c = 0.65 * (1 - std::fabs(2 * l - 1));
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = l - c / 2;
    double rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const double* p = rgb[static_cast<int>(h) % 6];
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround((p[0] + m) * 255)),
                  static_cast<int>(std::lround((p[1] + m) * 255)), static_cast<int>(std::lround((p[2] + m) * 255)));
    return buf;
}

}  // namespace

ComponentColours::ComponentColours(const ComponentsView& view)
{
    std::vector<int> size(static_cast<size_t>(view.component_count) + 1, 0);
    for (const Segment& s : view.segments)
        ++size[static_cast<size_t>(s.component)];
    for (int c = 1; c <= view.component_count; ++c)
        by_size_.push_back({c, size[static_cast<size_t>(c)]});
    std::stable_sort(by_size_.begin(), by_size_.end(), [](const Named& a, const Named& b) { return a.segments > b.segments; });
    colour_.assign(size.size(), "#555");
    for (size_t rank = 0; rank < by_size_.size(); ++rank) {
        int c = by_size_[rank].component;
        colour_[static_cast<size_t>(c)] = rank < std::size(distinct) ? distinct[rank] : hue(c);
    }
}

std::vector<ComponentColours::Named> ComponentColours::largest(size_t n) const
{
    return {by_size_.begin(), by_size_.begin() + static_cast<std::ptrdiff_t>(std::min(n, by_size_.size()))};
}
