// Test helpers: put stones into the program's tables the way loading does,
// with every other table back at its start-up zero.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "stone_table.h"

struct StoneInput {
    int32_t centre, radius, gain;
};

inline void clear_tables()
{
    stone_count = 0;
    std::fill(std::begin(stones), std::end(stones), Stone{});
    std::fill(std::begin(by_left), std::end(by_left), 0);
    std::fill(std::begin(by_right), std::end(by_right), 0);
    std::fill(std::begin(inside_gain), std::end(inside_gain), 0);
    std::fill(std::begin(shared_gain), std::end(shared_gain), 0);
    std::fill(std::begin(best_value), std::end(best_value), 0.0);
    std::fill(std::begin(chosen), std::end(chosen), false);
    optimum = 0.0;
    answer_value = 0.0;
}

// load_table: stone i (from 1) at position i with its ends set.
inline void load_table(const std::vector<StoneInput>& input)
{
    clear_tables();
    stone_count = static_cast<int32_t>(input.size());
    for (int32_t i = 1; i <= stone_count; ++i) {
        const StoneInput& in = input[static_cast<size_t>(i - 1)];
        stones[i] = Stone{i, in.centre, in.radius, in.gain, in.centre + in.radius, in.centre - in.radius, 0};
    }
}

// choose sets the flags of the listed numbers, as reading an answer does.
inline void choose(const std::vector<int32_t>& numbers)
{
    for (int32_t k : numbers)
        chosen[k] = true;
}
