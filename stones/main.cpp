// stones_check INPUT ANSWER: checks a solution of the stones task.
//
// Loads the stones, works out the best achievable value, reads and
// validates the numbers the answer lists, and prints "OK" when the
// answer's value matches the best within 1e-7, else both values. A fault
// in either file (missing, malformed) is a run-time error stop; a bad
// listed number is a message and exit code 0.
#include <cstdint>
#include <string_view>

#include "answer_value.h"
#include "checked_int.h"
#include "command_line.h"
#include "fast_path.h"
#include "optimum.h"
#include "program.h"
#include "real_text.h"
#include "stone_table.h"
#include "text_file.h"

namespace {

// N beyond the tables is refused before anything is stored past them.
constexpr uint16_t too_many_stones_error = 201;

void write_message(std::string_view text)
{
    write_str(std_output, text, 0);
    write_line_end(std_output);
    check_io();
}

void load_stones()
{
    TextFile input;
    assign_file(input, arg(1));
    open_read(input);
    check_io();
    int32_t n = read_int(input);
    read_line_end(input);
    check_io();
    if (n > max_stones)
        run_error(too_many_stones_error);
    stone_count = n;
    for (int32_t i = 1; i <= n; ++i) {
        Stone& s = stones[i];
        s.number = i;
        s.centre = read_int(input);
        s.radius = read_int(input);
        s.gain = read_int(input);
        read_line_end(input);
        check_io();
        s.right_end = add_or_stop(s.centre, s.radius);
        s.left_end = sub_or_stop(s.centre, s.radius);
    }
    close_file(input);
    check_io();
}

// take_listed_number applies the tests on one listed number in their
// order: range, repetition, order. The first two end the run.
void take_listed_number(int32_t k, int32_t& previous, bool& in_order)
{
    if (k < 1 || k > stone_count) {
        write_message("kivi number pole vahemikus [1..N]");
        halt(0);
    }
    if (chosen[k]) {
        write_str(std_output, "kivi number #", 0);
        write_int(std_output, k, 0);
        write_str(std_output, " on sisendis topelt", 0);
        write_line_end(std_output);
        check_io();
        halt(0);
    }
    chosen[k] = true;
    if (in_order && previous > k) {
        write_message("kivide numbrid pole kasvavas j" "\x84" "rjekorras");
        in_order = false;
    }
    previous = k;
}

// read_answer: the count ends its line; the numbers after it may stand
// anywhere, so each is a plain read that never skips to a line end.
void read_answer()
{
    write_message("v" "\x84" "ljundafaili lugemine...");
    TextFile answer;
    assign_file(answer, arg(2));
    open_read(answer);
    check_io();
    int32_t count = read_int(answer);
    read_line_end(answer);
    check_io();
    for (int32_t k = 1; k <= stone_count; ++k)
        chosen[k] = false;
    int32_t previous = 0;
    bool in_order = true;
    for (int32_t left = count; left > 0; --left) {
        int32_t k = read_int(answer);
        statement_end(answer);
        check_io();
        take_listed_number(k, previous, in_order);
    }
    close_file(answer);
    check_io();
    write_message("...loetud");
}

void write_value(double value)
{
    write_real(std_output, value, 0, 2, RealKind::Double);
    write_line_end(std_output);
    check_io();
}

void write_verdict()
{
    if (values_agree(optimum, answer_value)) {
        write_message("OK");
        return;
    }
    write_value(optimum);
    write_value(answer_value);
}

void check_answer(bool fast)
{
    read_answer();
    if (fast)
        compute_answer_value_fast();
    else
        compute_answer_value();
    write_verdict();
}

}  // namespace

// The fast path serves every input on which the steps cannot stop; the
// steps themselves serve the rest, called from here as ever, so that a stop
// is made at the same place and through the same frames.
void main_body()
{
    load_stones();
    bool fast = fast_path_clears();
    if (fast)
        compute_optimum_fast();
    else
        compute_optimum();
    check_answer(fast);
}
