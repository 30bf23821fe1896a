// The numbering by its plain steps, kept as the oracle of the fast one.
#include "stepwise_numbering.h"

namespace {

// label_component puts segment i into component c and then, for each j in
// increasing order, follows j when it is still unlabelled at the moment the
// loop reaches it and touches i. At most segment_count levels deep.
void label_component(SegmentTable& table, int16_t i, int16_t c)
{
    table.segments[i].component = c;
    const int16_t n = table.segment_count;
    for (int16_t j = 1; j <= n; ++j)
        if (table.segments[j].component < 0 && segments_touch(table.segments[i], table.segments[j]))
            label_component(table, j, c);
}

}  // namespace

void number_components_stepwise(SegmentTable& table)
{
    for (int16_t i = 1; i <= table.segment_count; ++i)
        table.segments[i].component = -1;
    table.component_count = 0;
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        if (table.segments[i].component < 0) {
            ++table.component_count;
            label_component(table, i, table.component_count);
        }
    }
}
