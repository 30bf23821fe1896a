// stones_validate < INPUT: the input validator of the stones task, in the
// Kattis protocol: exit code 42 when INPUT is valid, 43 otherwise, with
// "line L: reason" on standard error.
//
// Valid is the writer's exact layout (strict_lines.h) holding an input the
// task's rules allow (stones_input.h), the rules the judge bridge also
// applies to a jury's input.
//
// stones_validate --limits also lists the limits the input reaches (see
// validator_main.h): n-min, n-max (N = 0, 1000), radius-min, radius-max (0,
// 46340), end-min, end-max (an end at -2^31 + 1, 2^31 - 1), gains-max,
// gains-min (the positive gains add up to 2^31 - 1, the negative ones to
// -2^31), value-min (a stone's inner gains less its radius squared at -2^31),
// and the shapes the statement names: nested, equal, touching, overlap.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "stones_input.h"
#include "validator_main.h"

namespace {

struct StonesLimits {
    static size_t count(const StonesInput& in) { return in.stones.size(); }
    static std::vector<const char*> reached(const StonesInput& in)
    {
        const auto& s = in.stones;
        int64_t positive = 0, negative = 0;
        bool any_radius_min = false, any_radius_max = false, any_end_min = false, any_end_max = false;
        for (const InputStone& x : s) {
            (x.gain > 0 ? positive : negative) += x.gain;
            any_radius_min |= x.radius == 0, any_radius_max |= x.radius == 46340;
            any_end_min |= x.left() == INT32_MIN + 1, any_end_max |= x.right() == INT32_MAX;
        }
        std::vector<const char*> out;
        auto add = [&](bool reached, const char* name) { if (reached) out.push_back(name); };
        add(s.empty(), "n-min");
        add(s.size() == 1000, "n-max");
        add(any_radius_min, "radius-min");
        add(any_radius_max, "radius-max");
        add(any_end_min, "end-min");
        add(any_end_max, "end-max");
        add(positive == INT32_MAX, "gains-max");
        add(negative == INT32_MIN, "gains-min");
        add(value_min(s), "value-min");
        shapes(s, out);
        return out;
    }
    // The shapes the statement names, each where two stones first show it:
    // one within another (nested), the same interval (equal), end to end
    // (touching), overlapping without either within the other (overlap).
    static void shapes(const std::vector<InputStone>& s, std::vector<const char*>& out)
    {
        bool nested = false, equal = false, touching = false, overlap = false;
        for (const InputStone& a : s)
            for (const InputStone& b : s) {
                bool same = a.left() == b.left() && a.right() == b.right();
                equal |= &a != &b && same;
                nested |= !same && b.left() <= a.left() && a.right() <= b.right();
                touching |= &a != &b && a.right() == b.left();
                overlap |= a.left() < b.left() && b.left() < a.right() && a.right() < b.right();
            }
        for (auto [reached, name] : {std::pair{nested, "nested"}, {equal, "equal"}, {touching, "touching"},
                                     {overlap, "overlap"}})
            if (reached)
                out.push_back(name);
    }
    // Some stone's inner gains less its radius squared at the smallest allowed.
    static bool value_min(const std::vector<InputStone>& s)
    {
        return std::any_of(s.begin(), s.end(), [&](const InputStone& b) {
            int64_t inner = 0;
            for (const InputStone& a : s)
                if (b.left() <= a.left() && a.right() <= b.right())
                    inner += a.gain;
            return inner - b.radius * b.radius == INT32_MIN;
        });
    }
};

}  // namespace

int main(int argc, char** argv)
{
    return validator_main(argc, argv, stones_input_strict, StonesLimits{});
}
