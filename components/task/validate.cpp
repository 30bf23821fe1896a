// components_validate < INPUT: the input validator of the components task,
// in the Kattis protocol: exit code 42 when INPUT is valid, 43 otherwise,
// with "line L: reason" on standard error.
//
// Valid is the writer's exact layout (strict_lines.h) holding an input the
// task's rules allow (components_input.h), the rules the judge bridge also
// applies to a jury's input.
//
// components_validate --limits also lists the limits the input reaches (see
// validator_main.h): n-min, n-max (N = 0, 1000), coordinate-min,
// coordinate-max (-32768, 32767), near-min, near-max (the least and the
// greatest coordinate -10000, 10000, the near subtask's bounds) and
// zero-length (a segment of length zero), and the contacts the statement
// names: crossing, end-on, end-to-end, overlap.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "components_input.h"
#include "validator_main.h"

namespace {

struct ComponentsLimits {
    static size_t count(const ComponentsInput& in) { return in.segments.size(); }
    static std::vector<const char*> reached(const ComponentsInput& in)
    {
        int64_t low = 0, high = 0;
        bool zero = false;
        for (const InputSegment& s : in.segments) {
            low = std::min({low, s.x1, s.y1, s.x2, s.y2}), high = std::max({high, s.x1, s.y1, s.x2, s.y2});
            zero |= s.x1 == s.x2 && s.y1 == s.y2;
        }
        std::vector<const char*> out;
        auto add = [&](bool reached, const char* name) { if (reached) out.push_back(name); };
        add(in.segments.empty(), "n-min");
        add(in.segments.size() == 1000, "n-max");
        add(low == -32768, "coordinate-min");
        add(high == 32767, "coordinate-max");
        add(low == -10000, "near-min");
        add(high == 10000, "near-max");
        add(zero, "zero-length");
        contacts(in.segments, out);
        return out;
    }

    static int turn(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy)
    {
        int64_t v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        return (v > 0) - (v < 0);
    }
    // Point (x, y) on s, not at one of its ends.
    static bool inside(const InputSegment& s, int64_t x, int64_t y)
    {
        return turn(s.x1, s.y1, s.x2, s.y2, x, y) == 0 && std::min(s.x1, s.x2) <= x && x <= std::max(s.x1, s.x2) &&
               std::min(s.y1, s.y2) <= y && y <= std::max(s.y1, s.y2) && !(x == s.x1 && y == s.y1) &&
               !(x == s.x2 && y == s.y2);
    }
    // The contacts the statement names, each where two segments first show
    // it: crossing, an end on the other (end-on), end to end, and overlap
    // along a common line (more than a point in common).
    static void contacts(const std::vector<InputSegment>& segments, std::vector<const char*>& out)
    {
        bool crossing = false, end_on = false, end_to_end = false, overlap = false;
        for (size_t i = 0; i < segments.size(); ++i)
            for (size_t j = i + 1; j < segments.size(); ++j) {
                const InputSegment &a = segments[i], &b = segments[j];
                int d1 = turn(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), d2 = turn(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
                int d3 = turn(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), d4 = turn(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
                crossing |= d1 * d2 < 0 && d3 * d4 < 0;
                end_on |= inside(a, b.x1, b.y1) || inside(a, b.x2, b.y2) || inside(b, a.x1, a.y1) || inside(b, a.x2, a.y2);
                end_to_end |= (a.x1 == b.x1 && a.y1 == b.y1) || (a.x1 == b.x2 && a.y1 == b.y2) ||
                              (a.x2 == b.x1 && a.y2 == b.y1) || (a.x2 == b.x2 && a.y2 == b.y2);
                bool common_line = d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0;
                auto longer = [](int64_t a1, int64_t a2, int64_t b1, int64_t b2) {
                    return std::max(std::min(a1, a2), std::min(b1, b2)) < std::min(std::max(a1, a2), std::max(b1, b2));
                };
                overlap |= common_line && (longer(a.x1, a.x2, b.x1, b.x2) || longer(a.y1, a.y2, b.y1, b.y2));
            }
        for (auto [reached, name] : {std::pair{crossing, "crossing"}, {end_on, "end-on"}, {end_to_end, "end-to-end"},
                                     {overlap, "overlap"}})
            if (reached)
                out.push_back(name);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    return validator_main(argc, argv, components_input_strict, ComponentsLimits{});
}
