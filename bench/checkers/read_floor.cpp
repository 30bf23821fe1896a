// checkers_floor stones|components INPUT ANSWER: reads every number of both
// files the way that checker reads them, through the same library and its
// 256-byte reads, and does nothing else: the floor of the benchmark.
#include <cstdint>
#include <string_view>

#include "command_line.h"
#include "program.h"
#include "text_file.h"

namespace {

TextFile data_file;

void open_argument(int32_t argument)
{
    assign_file(data_file, arg(argument));
    open_read(data_file);
    check_io();
}

void close_data()
{
    close_file(data_file);
    check_io();
}

// read_lines reads a count line, then `count` groups of `per_line` numbers,
// each ending its line. components_check keeps the low 16 bits of its count.
void read_lines(int32_t argument, int per_line, bool sixteen_bit)
{
    open_argument(argument);
    int32_t count = read_int(data_file);
    if (sixteen_bit)
        count = static_cast<int16_t>(count);
    read_line_end(data_file);
    check_io();
    for (int32_t i = 1; i <= count; ++i) {
        for (int k = 0; k < per_line; ++k)
            read_int(data_file);
        read_line_end(data_file);
        check_io();
    }
    close_data();
}

// read_listed reads the stones answer: a count line, then plain reads that
// never skip to a line end.
void read_listed(int32_t argument)
{
    open_argument(argument);
    int32_t count = read_int(data_file);
    read_line_end(data_file);
    check_io();
    for (int32_t i = 1; i <= count; ++i) {
        read_int(data_file);
        statement_end(data_file);
        check_io();
    }
    close_data();
}

}  // namespace

void main_body()
{
    if (arg_count() != 3)
        halt(1);
    if (arg(1) == std::string_view("stones")) {
        read_lines(2, 3, false);
        read_listed(3);
    } else {
        read_lines(2, 4, true);
        read_lines(3, 2, true);
    }
}
