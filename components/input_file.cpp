/*
 * Loads the segment table in one forward pass, the count's line and then one line per segment into
 * slots from 1, checking for I/O errors before moving to the next line.
 */
#include "input_file.h"

#include "program.h"

namespace {

constexpr uint16_t table_overflow = 201;  // the bounds-exceeded stop

void read_segment(TextFile& f, Segment& s)
{
    s.x1 = low_16(read_int(f));
    s.y1 = low_16(read_int(f));
    s.x2 = low_16(read_int(f));
    s.y2 = low_16(read_int(f));
    read_line_end(f);
    // One check serves the whole line, after its four fields are already stored.
    check_io();
}

}  // namespace

void read_segments(TextFile& f, std::string_view name, SegmentTable& table)
{
    assign_file(f, name);
    open_read(f);
    check_io();

    table.segment_count = low_16(read_int(f));
    read_line_end(f);
    check_io();
    // Must come before the loop, which indexes segments by this count with no bound check of its
    // own.
    if (table.segment_count > max_segments)
        run_error(table_overflow);

    for (int16_t i = 1; i <= table.segment_count; ++i)
        read_segment(f, table.segments[i]);

    close_file(f);
    check_io();
}
