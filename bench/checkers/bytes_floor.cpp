// bytes_floor INPUT ANSWER: reads both files' bytes with the library's own
// 256-byte loads and nothing else, no parsing: the true floor of a checker,
// the cost of starting a process on the library and taking in its input.
#include "command_line.h"
#include "program.h"
#include "text_file_read.h"

namespace {

TextFile data_file;

void take_bytes(int32_t argument)
{
    assign_file(data_file, arg(argument));
    open_read(data_file);
    check_io();
    do
        refill(data_file);
    while (data_file.end != 0 && pending_io_error == 0);
    check_io();
    close_file(data_file);
    check_io();
}

}  // namespace

void main_body()
{
    if (arg_count() != 2)
        halt(1);
    take_bytes(1);
    take_bytes(2);
}
