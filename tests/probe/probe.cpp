// A small program on the library's entry: argument 1 names one scenario of
// start-up, stops, faults and the report; the probe tests run it.
#include <cmath>
#include <cstring>
#include <string_view>

#include "command_line.h"
#include "error_report.h"
#include "program.h"
#include "text_file.h"

// Two scenarios recurse on purpose: one to a stop, one off the stack.
#pragma GCC diagnostic ignored "-Winfinite-recursion"

namespace {

volatile int int_zero = 0;
volatile int int_min = INT32_MIN;
volatile int minus_one = -1;
volatile double double_zero = 0.0;
volatile double double_big = 1e300;
volatile long double extended_zero = 0.0L;
volatile long double extended_big = 1e4900L;
volatile double double_tiny = 1e-300;
volatile double sink;
int* volatile null_pointer = nullptr;

void say(std::string_view text)
{
    write_str(std_output, text, 0);
    write_line_end(std_output);
    check_io();
}

__attribute__((noinline)) void read_checked()
{
    TextFile f;
    assign_file(f, arg(2));
    open_read(f);
    check_io();
    int32_t n = read_int(f);
    read_line_end(f);
    check_io();
    write_int(std_output, n, 0);
    write_line_end(std_output);
    check_io();
}

__attribute__((noinline)) int recurse(int depth)
{
    if (depth == 0)
        run_error(201);
    return recurse(depth - 1) + 1;
}

__attribute__((noinline)) int overflow_stack(int depth)
{
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    return overflow_stack(depth + 1) + pad[0];
}

// use_stack recurses through about `kib` KiB of frames and comes back.
__attribute__((noinline)) int use_stack(int kib)
{
    volatile char pad[1000];
    pad[0] = 1;
    return kib <= 0 ? pad[0] : use_stack(kib - 1) + pad[0];
}

void show_arguments()
{
    write_int(std_output, arg_count(), 0);
    write_line_end(std_output);
    for (int32_t i = -1; i <= arg_count() + 1; ++i) {
        write_int(std_output, i, 0);
        write_str(std_output, "=", 0);
        write_int(std_output, static_cast<int32_t>(arg(i).size()), 0);
        write_str(std_output, ":", 0);
        write_str(std_output, i == 0 ? "" : arg(i), 0);
        write_line_end(std_output);
    }
    check_io();
}

// The faults are the point of these scenarios: the checker of undefined
// behaviour would stop them before the processor does.
#define DELIBERATE __attribute__((no_sanitize("undefined"), noinline))
DELIBERATE void int_divide() { sink = int_min / int_zero; }
DELIBERATE void int_overflow_divide() { sink = int_min / minus_one; }
DELIBERATE void null_store() { *null_pointer = 1; }

// show_fpu writes the meaningful bits of the x87 control word (one
// reserved bit always reads as 1) and the SSE control bits.
void show_fpu()
{
    uint16_t control = 0;
    uint32_t sse = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    asm volatile("stmxcsr %0" : "=m"(sse));
    write_str(std_output, hex_str(control & 0x1F3F, 4).view(), 0);
    write_str(std_output, " ", 0);
    write_str(std_output, hex_str(sse & 0xFFC0, 4).view(), 0);
    write_line_end(std_output);
    check_io();
}

struct Scenario {
    const char* name;
    void (*run)();
};

const Scenario scenarios[] = {
    {"return", [] { say("body ran"); }},
    {"halt", [] { say("before halt"); halt(3); say("after halt"); }},
    {"cut-statement", [] { write_str(std_output, "unfinished", 0); halt(0); }},
    {"read", read_checked},
    {"deep", [] { recurse(300); }},
    {"error-256", [] { run_error(256); }},
    {"pending-then-stop", [] { write_str(std_input, "x", 0); run_error(201); }},
    {"int-divide", int_divide},
    {"int-overflow-divide", int_overflow_divide},
    {"double-divide", [] { sink = 1.0 / double_zero; }},
    {"double-overflow", [] { sink = double_big * double_big; }},
    {"double-invalid", [] { sink = double_zero / double_zero; }},
    {"double-sqrt", [] { sink = std::sqrt(-double_big); }},
    {"double-underflow", [] { sink = double_tiny * double_tiny; say(sink == 0.0 ? "zero" : "denormal"); }},
    {"extended-divide", [] { long double x = 1.0L / extended_zero; sink = static_cast<double>(x != 0); }},
    {"extended-overflow", [] { long double x = extended_big * extended_big; sink = static_cast<double>(x != 0); }},
    {"extended-invalid", [] { long double x = extended_zero / extended_zero; sink = static_cast<double>(x != 0); }},
    {"segv", null_store},
    {"stack", [] { sink = overflow_stack(0); }},
    {"stack-24mib", [] { sink = use_stack(24 * 1024); say("returned"); }},
    {"illegal", [] { __builtin_trap(); }},
    {"args", show_arguments},
    {"fpu", show_fpu},
    {"program", [] { write_str(std_output, arg(0), 0); write_line_end(std_output); check_io(); }},
    {"closed-output", [] { say("refused"); }},
};

}  // namespace

void main_body()
{
    std::string_view name = arg(1);
    for (const auto& s : scenarios)
        if (name == s.name)
            return s.run();
    say("unknown scenario");
    halt(99);
}
