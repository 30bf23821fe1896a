#include "answer_value.h"

#include <cstdint>

#include "heap_sort.h"
#include "optimum.h"
#include "stone_table.h"

namespace {

constexpr long double tolerance = 1e-7L;

bool& flag_at(int32_t position) { return chosen[stones[position].number]; }

// add_listed_gains counts every listed stone, nested ones included.
void add_listed_gains()
{
    for (int32_t i = 1; i <= stone_count; ++i)
        if (flag_at(i))
            answer_value = static_cast<double>(static_cast<long double>(answer_value) + stones[i].gain);
}

// drop_nested leaves flagged only listed stones within no other listed
// stone; of equal intervals the first in table order stays.
void drop_nested()
{
    int32_t n = stone_count;
    for (int32_t i = 1; i <= n; ++i) {
        if (!flag_at(i))
            continue;
        for (int32_t j = 1; j <= n; ++j)
            if (j != i && lies_within(j, i))
                flag_at(j) = false;
    }
}

// charge_joins charges the stones left in table order. With radii of 0 or
// more their centres and ends increase strictly, so the order of equal
// centres after the sort cannot change the charge.
void charge_joins()
{
    int32_t previous = 0;
    for (int32_t i = 1; i <= stone_count; ++i) {
        if (!flag_at(i))
            continue;
        answer_value = static_cast<double>(static_cast<long double>(answer_value) -
                                           static_cast<long double>(join_cost(previous, i)));
        previous = i;
    }
}

}  // namespace

double compute_answer_value()
{
    answer_value = 0.0;
    sort_stones_by(&Stone::centre);
    add_listed_gains();
    drop_nested();
    charge_joins();
    return answer_value;
}

bool values_agree(double best, double value)
{
    long double difference = static_cast<long double>(best) - static_cast<long double>(value);
    if (difference < 0)
        difference = -difference;
    return tolerance > difference;
}
