// compute_optimum_fast: the steps' phases, each by a cheaper means of its
// own file, then the steps' own selection over the same best values. The
// lists and the inside gains are already filled: fast_path_clears needs
// them to decide.
#include "fast_path.h"
#include "fast_tables.h"
#include "optimum.h"

namespace {

void store_best_values()
{
    for (int32_t b = 1; b <= stone_count; ++b)
        best_value[b] = fast::best_at[fast::position_of[b]];
}

}  // namespace

void compute_optimum_fast()
{
    fast::extend_chains_fast();
    store_best_values();
    select_optimum();
}
