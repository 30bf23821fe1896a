/*
 * Holds the storage that the loading, optimum and answer steps share.
 */
#include "stone_table.h"

static_assert(sizeof(bool) == 1, "chosen holds one byte per flag");

int32_t stone_count;
Stone stones[max_stones + 1];
int32_t by_left[max_stones + 1];
int32_t by_right[max_stones + 1];
int32_t inside_gain[max_stones + 1];
int32_t shared_gain[max_stones + 1];
// Entry 0 is the empty chain's 0, which a stone must strictly beat.
double best_value[max_stones + 1];
double optimum;
bool chosen[max_stones + 1];
double answer_value;
