// components_read_baseline INPUT ANSWER: reads every number of both files
// the way components_check does, and nothing more. The benchmark's baseline.
#include <cstdint>

#include "command_line.h"
#include "program.h"
#include "text_file.h"

namespace {

TextFile data_file;

// read_lines reads a count line and then `count` lines of `per_line` numbers.
void read_lines(int32_t argument, int per_line)
{
    assign_file(data_file, arg(argument));
    open_read(data_file);
    check_io();
    int16_t count = static_cast<int16_t>(read_int(data_file));
    read_line_end(data_file);
    check_io();
    for (int16_t i = 1; i <= count; ++i) {
        for (int k = 0; k < per_line; ++k)
            read_int(data_file);
        read_line_end(data_file);
        check_io();
    }
    close_file(data_file);
    check_io();
}

}  // namespace

void main_body()
{
    if (arg_count() != 2)
        halt(1);
    read_lines(1, 4);
    read_lines(2, 2);
}
