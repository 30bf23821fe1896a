// components_check INPUT ANSWER: accepts an answer that names exactly one
// segment endpoint of every component of the input's segments.
//
// The input file is the jury's: any fault in it stops the run with a
// run-time error. The answer file is the contestant's: its faults are
// reported in plain words with exit code 1, and the first fault decides.
#include <string_view>

#include "answer_check.h"
#include "command_line.h"
#include "input_file.h"
#include "program.h"
#include "segments.h"
#include "text_file.h"

namespace {

SegmentTable table;
AnswerCheck check;
TextFile data_file;  // the input file, then the answer file
int16_t answer_count;

constexpr std::string_view open_fault = "Viga v\x84ljundfaili avamisel";
constexpr std::string_view read_fault = "Viga v\x84ljundfaili lugemisel";

// end_fault ends a fault's line and the run; the line is complete on the
// console before the process ends.
[[noreturn]] void end_fault()
{
    write_line_end(std_output);
    check_io();
    halt(1);
}

[[noreturn]] void reject(std::string_view text)
{
    write_str(std_output, text, 0);
    end_fault();
}

[[noreturn]] void reject_point(std::string_view text, int16_t x, int16_t y)
{
    write_str(std_output, text, 0);
    write_int(std_output, x, 0);
    write_str(std_output, ", ", 0);
    write_int(std_output, y, 0);
    end_fault();
}

[[noreturn]] void reject_count()
{
    write_str(std_output, "Vale komponentide arv ", 0);
    write_int(std_output, answer_count, 0);
    write_str(std_output, ", peaks olema ", 0);
    write_int(std_output, table.component_count, 0);
    end_fault();
}

void require_two_arguments()
{
    if (arg_count() == 2)
        return;
    write_str(std_output, "S\x81ntaks on: ", 0);
    write_str(std_output, arg(0), 0);
    write_str(std_output, " sisendfail v\x84ljundfail", 0);
    end_fault();
}

// The answer's statements are unchecked: a pending error is taken and
// reported in the checker's own words.
void reject_on_io_error(std::string_view text)
{
    if (take_io_error() != 0)
        reject(text);
}

void check_point()
{
    int16_t x = low_16(read_int(data_file));
    int16_t y = low_16(read_int(data_file));
    read_line_end(data_file);
    reject_on_io_error(read_fault);

    switch (claim_point(check, x, y)) {
    case PointVerdict::unknown_point:
        reject_point("Tundmatu punkt ", x, y);
    case PointVerdict::repeated_component:
        reject_point("Korduv komponent ", x, y);
    case PointVerdict::claimed:
        break;
    }
}

void check_answer(std::string_view name)
{
    start_answer(table, check);

    assign_file(data_file, name);
    open_read(data_file);
    reject_on_io_error(open_fault);

    answer_count = low_16(read_int(data_file));
    read_line_end(data_file);
    reject_on_io_error(read_fault);
    if (answer_count != table.component_count)
        reject_count();

    for (int16_t p = 1; p <= answer_count; ++p)
        check_point();

    close_file(data_file);
    check_io();
}

}  // namespace

void main_body()
{
    require_two_arguments();
    read_segments(data_file, arg(1), table);
    number_components(table);
    check_answer(arg(2));
    write_str(std_output, "Korras", 0);
    write_line_end(std_output);
    check_io();
}
