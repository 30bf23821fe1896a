// The sorted lists by a radix sort of the stone numbers, not of the
// records: the table stays in number order, as the three heap sorts leave
// it. The order of equal keys differs from the heap sort's, which changes
// no value (equal ends are taken as one group everywhere). Equal left ends
// stand by descending right end, which the answer value relies on: the
// radix sort is stable, and by_left is sorted from by_right reversed, or
// taken from by_right by insertion on left end and right end descending.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fast_tables.h"

namespace fast {

int32_t left_at[padded_stones];
int32_t right_at[padded_stones];
int32_t block_max_right[block_count];
int32_t position_of[max_stones + 1];
int32_t right_in_order[max_stones];
int32_t left_run_end[max_stones];
int32_t ended_before[max_stones];
int32_t started_by[max_stones];
int32_t gain_at[max_stones];

namespace {

// Each item is a key less the smallest key, above the stone number's 10
// bits, so a pass moves one word; two sets take turns.
constexpr int number_bits = 10;
static_assert(max_stones < 1 << number_bits);
constexpr int widest_digit = 12;
uint64_t item_sets[2][max_stones];
int32_t count[4][1 << widest_digit];

// digit_width: the digit that sorts `bits` of key in the fewest
// instructions, one pass costing a walk over the items and one over the
// digit's counts; the passes are then ceil(bits / width).
int digit_width(int bits, int32_t n)
{
    int best = widest_digit;
    int64_t best_cost = INT64_MAX;
    for (int passes = 1; passes <= 4; ++passes) {
        int width = (bits + passes - 1) / passes;
        int64_t cost = passes * (12 * int64_t{n} + 6 * (int64_t{1} << width));
        if (width <= widest_digit && cost < best_cost)
            best = width, best_cost = cost;
    }
    return best;
}

// sort_in puts numbers[0..n) in ascending order of `field` less `low`,
// stably, `width` bits a pass from the lowest.
template <int passes>
void sort_in(int32_t* numbers, int32_t n, int32_t Stone::*field, int32_t low, int width)
{
    uint32_t mask = (uint32_t{1} << width) - 1;
    for (int p = 0; p < passes; ++p)
        std::fill(count[p], count[p] + mask + 1, 0);
    uint64_t* items = item_sets[0];
    for (int32_t i = 0; i < n; ++i) {
        uint32_t offset = static_cast<uint32_t>(stones[numbers[i]].*field) - static_cast<uint32_t>(low);
        items[i] = uint64_t{offset} << number_bits | static_cast<uint32_t>(numbers[i]);
        ++count[0][offset & mask];
        if constexpr (passes > 1)
            ++count[1][offset >> width & mask];
        if constexpr (passes > 2)
            ++count[2][offset >> 2 * width & mask];
        if constexpr (passes > 3)
            ++count[3][offset >> 3 * width & mask];
    }
    for (int p = 0; p < passes; ++p) {
        int32_t* c = count[p];
        for (uint32_t b = 0, sum = 0; b <= mask; ++b) {
            int32_t here = c[b];
            c[b] = static_cast<int32_t>(sum), sum += static_cast<uint32_t>(here);
        }
        int shift = number_bits + width * p;
        if (p == passes - 1) {  // the last pass places the numbers themselves
            for (int32_t i = 0; i < n; ++i)
                numbers[c[items[i] >> shift & mask]++] = static_cast<int32_t>(items[i] & ((1u << number_bits) - 1));
            return;
        }
        uint64_t* to = item_sets[1 - (p & 1)];
        for (int32_t i = 0; i < n; ++i)
            to[c[items[i] >> shift & mask]++] = items[i];
        items = to;
    }
}

// sort_by sorts by the key's offset from the smallest of `low`..`high`,
// one digit a pass: the ends of a table seldom span more than a few
// digits, whatever their sign.
void sort_by(int32_t* numbers, int32_t n, int32_t Stone::*field, int32_t low, int32_t high)
{
    int bits = 0;  // the span's width; a judge may compile this file as C++17
    for (uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low); span != 0; span >>= 1)
        ++bits;
    if (bits == 0)
        return;  // all keys equal: already in order
    int width = digit_width(bits, n);
    switch ((bits + width - 1) / width) {
    case 1: sort_in<1>(numbers, n, field, low, width); break;
    case 2: sort_in<2>(numbers, n, field, low, width); break;
    case 3: sort_in<3>(numbers, n, field, low, width); break;
    default: sort_in<4>(numbers, n, field, low, width); break;
    }
}

// left_from_right: by_left from by_right by insertion, on the key of left
// end and then right end descending, for a table where few stones lie
// within others: only those stand in another order by left end than by
// right end. False, leaving by_left untouched, once a stone moves far or
// the moves outgrow two a stone taken: the radix sort is then the cheaper.
int32_t inserted[max_stones];

bool left_from_right(int32_t n, int32_t low_left, int32_t high_right)
{
    constexpr int32_t longest_move = 16;
    uint64_t* keys = item_sets[0];
    int64_t moves = 0;
    for (int32_t f = 1; f <= n; ++f) {
        const Stone& s = stones[by_right[f]];
        uint64_t key = uint64_t{static_cast<uint32_t>(s.left_end) - static_cast<uint32_t>(low_left)} << 32 |
                       (static_cast<uint32_t>(high_right) - static_cast<uint32_t>(s.right_end));
        int32_t j = f - 1, nearest = std::max(f - 1 - longest_move, 0);
        for (; j > nearest && keys[j - 1] > key; --j)
            keys[j] = keys[j - 1], inserted[j] = inserted[j - 1];
        if (j > 0 && keys[j - 1] > key)
            return false;  // a stone far out of place
        keys[j] = key, inserted[j] = by_right[f];
        moves += f - 1 - j;
        if (moves > 2 * int64_t{f} + 32)
            return false;
    }
    std::copy(inserted, inserted + n, by_left + 1);
    return true;
}

void sort_numbers()
{
    int32_t n = stone_count;
    int32_t low_left = INT32_MAX, high_left = INT32_MIN, low_right = INT32_MAX, high_right = INT32_MIN;
    for (int32_t i = 1; i <= n; ++i) {
        by_right[i] = i;
        low_left = std::min(low_left, stones[i].left_end), high_left = std::max(high_left, stones[i].left_end);
        low_right = std::min(low_right, stones[i].right_end), high_right = std::max(high_right, stones[i].right_end);
    }
    sort_by(by_right + 1, n, &Stone::right_end, low_right, high_right);
    if (low_left != high_left && left_from_right(n, low_left, high_right))
        return;
    for (int32_t i = 1; i <= n; ++i)
        by_left[i] = by_right[n + 1 - i];
    sort_by(by_left + 1, n, &Stone::left_end, low_left, high_left);
}

// fill_sentinel: a point just left of every left end, as the steps make it.
void fill_sentinel()
{
    Stone& sentinel = stones[0];
    sentinel.number = 0;
    sentinel.centre = stones[by_left[1]].left_end - 1;
    sentinel.radius = 0;
    sentinel.gain = 0;
    sentinel.left_end = sentinel.centre;
    sentinel.right_end = sentinel.centre;
}

void fill_ends()
{
    int32_t n = stone_count;
    for (int32_t i = 0; i < padded_stones; ++i) {
        bool stone = i < n;
        left_at[i] = stone ? stones[by_left[i + 1]].left_end : INT32_MAX;
        right_at[i] = stone ? stones[by_left[i + 1]].right_end : INT32_MIN;
        if (stone)
            position_of[by_left[i + 1]] = i, gain_at[i] = stones[by_left[i + 1]].gain;
    }
    for (int32_t k = 0; k < block_count; ++k)
        block_max_right[k] = *std::max_element(right_at + k * block_size, right_at + (k + 1) * block_size);
    for (int32_t f = 1; f <= n; ++f)
        right_in_order[f - 1] = stones[by_right[f]].right_end;
}

// fill_runs: each by one walk, as left ends ascend along the positions and
// right ends along by_right.
void fill_runs()
{
    int32_t n = stone_count;
    for (int32_t i = n - 1; i >= 0; --i)
        left_run_end[i] = i == n - 1 || left_at[i + 1] != left_at[i] ? i : left_run_end[i + 1];
    int32_t ended = 0;
    for (int32_t i = 0; i < n; ++i) {
        while (ended < n && right_in_order[ended] < left_at[i])
            ++ended;
        ended_before[i] = ended;
    }
    for (int32_t f = 1, started = 0; f <= n; ++f) {
        while (started < n && left_at[started] <= right_in_order[f - 1])
            ++started;
        started_by[position_of[by_right[f]]] = started;
    }
}

}  // namespace

void fill_sorted_lists()
{
    sort_numbers();
    fill_sentinel();
    fill_ends();
    fill_runs();
}

}  // namespace fast
