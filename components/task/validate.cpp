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
// zero-length (a segment of length zero).
#include <algorithm>
#include <cstdint>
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
        return out;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    return validator_main(argc, argv, components_input_strict, ComponentsLimits{});
}
