// Heap sort of stones[1..stone_count] by sort_key, in place.
//
// Keys compare as signed 32-bit integers, strictly: a record never moves past
// an equal key, so the sort is not stable, and no caller depends on the order
// of equal keys. Records move whole through one temporary Stone. Position 0
// (the sentinel) is never read or written.
#pragma once
#include <cstdint>

#include "stone_table.h"

// sort_stones builds a max-heap in 1..N by insertion, then takes it apart.
void sort_stones();

// sift_up moves the record at i up while its key is greater than its parent's.
void sift_up(int32_t i);

// sift_down moves the record at i down within 1..n while a child's key is
// greater; of two equal children the left one (2i) is taken.
void sift_down(int32_t i, int32_t n);

// sort_stones_by copies `field` into sort_key at 1..N, then sorts: the
// way every caller sorts.
void sort_stones_by(int32_t Stone::*field);
