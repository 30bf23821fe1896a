/*
 * Sorts the stone table in place as a heap rooted at 1, so i / 2, 2i and 2i + 1 reach parent and
 * children.
 */
#include "heap_sort.h"

#include "stone_table.h"

namespace {

void exchange(int32_t i, int32_t j)
{
    Stone held = stones[i];
    stones[i] = stones[j];
    stones[j] = held;
}

int32_t key(int32_t i) { return stones[i].sort_key; }

}  // namespace

void sift_up(int32_t i)
{
    while (i > 1) {
        int32_t parent = i / 2;
        if (!(key(i) > key(parent)))
            return;
        exchange(i, parent);
        i = parent;
    }
}

void sift_down(int32_t i, int32_t n)
{
    for (;;) {
        int32_t largest = i;
        if (2 * i <= n && key(2 * i) > key(largest))
            largest = 2 * i;
        // Tested against the larger so far: with keys 5, 7 and 9 the 9 rises, and stays above the
        // 7.
        if (2 * i + 1 <= n && key(2 * i + 1) > key(largest))
            largest = 2 * i + 1;
        if (largest == i)
            return;
        exchange(i, largest);
        i = largest;
    }
}

void sort_stones()
{
    int32_t n = stone_count;
    for (int32_t i = 2; i <= n; ++i)
        sift_up(i);
    // The root holds the greatest key left, so it goes to k, its final place, and the heap
    // shrinks.
    for (int32_t k = n; k >= 2; --k) {
        exchange(1, k);
        sift_down(1, k - 1);
    }
}

void sort_stones_by(int32_t Stone::*field)
{
    for (int32_t i = 1; i <= stone_count; ++i)
        stones[i].sort_key = stones[i].*field;
    sort_stones();
}
