// A small program on the library's entry: argument 1 names one scenario of
// start-up, stops, faults and the report; the probe tests run it.
#include <cmath>
#include <cstring>
#include <string_view>

#include "command_line.h"
#include "error_report.h"
#include "int_text.h"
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
volatile double double_one = 1.0;
volatile double double_denormal = 1e-310;
volatile long double extended_one = 1.0L;
volatile long double extended_tiny = 1e-4900L;
volatile long double extended_denormal = 1e-4940L;
volatile double sink;
int* volatile null_pointer = nullptr;
void (*volatile null_function)() = nullptr;
volatile uintptr_t non_canonical = uintptr_t{1} << 63;  // no page can lie there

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

// big_frames recurses in frames of 3 MiB, three times the stack's guard,
// touching only each frame's top byte as code filling an array from its
// end would.
__attribute__((noinline)) int big_frames(int depth)
{
    volatile char pad[3 << 20];
    pad[sizeof pad - 1] = static_cast<char>(depth);
    return big_frames(depth + 1) + pad[sizeof pad - 1];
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
DELIBERATE void null_call() { null_function(); }
__attribute__((no_sanitize("undefined", "address"), noinline)) void non_canonical_store()
{
    *reinterpret_cast<volatile int*>(non_canonical) = 1;
}
DELIBERATE void non_canonical_call() { reinterpret_cast<void (*)()>(non_canonical)(); }

// The trap flag makes the processor stop after the next instruction.
DELIBERATE void single_step() { asm volatile("pushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tnop" ::: "memory", "cc"); }
DELIBERATE void breakpoint() { asm volatile("int3"); }
DELIBERATE void halt_processor() { asm volatile("hlt"); }
DELIBERATE void read_control_register()
{
    uintptr_t cr0;
    asm volatile("mov %%cr0, %0" : "=r"(cr0));
    sink = static_cast<double>(cr0);
}

// The x87 and SSE controls with one more exception unmasked than at start:
// 0x02 denormal operand, 0x10 underflow.
void unmask_x87(uint16_t exception)
{
    uint16_t control = default_fpu_control & ~exception;
    asm volatile("fldcw %0" : : "m"(control));
}

void unmask_sse(uint32_t exception)
{
    uint32_t control = 0;
    asm volatile("stmxcsr %0" : "=m"(control));
    control &= ~(exception << 7);
    asm volatile("ldmxcsr %0" : : "m"(control));
}

void extended_product(long double a)
{
    long double x = a * extended_one * a;
    sink = static_cast<double>(x != 0);
}

// stack_use recurses through arg(2) KiB of frames and comes back.
void stack_use()
{
    int32_t kib = 0;
    convert_token(arg(2), kib);
    sink = use_stack(kib);
    say("returned");
}

void to_std_error()
{
    write_str(std_error, "to error", 0);
    write_line_end(std_error);
    check_io();
    write_int(std_error, 42, 5);
    statement_end(std_error);
    check_io();
    say("to output");
}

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
    {"null-call", null_call},
    {"non-canonical", non_canonical_store},
    {"non-canonical-call", non_canonical_call},
    {"single-step", single_step},
    {"breakpoint", breakpoint},
    {"privileged", halt_processor},
    {"privileged-register", read_control_register},
    {"extended-denormal", [] { unmask_x87(0x02); extended_product(extended_denormal); }},
    {"double-denormal", [] { unmask_sse(0x02); sink = double_denormal * double_one; }},
    {"extended-underflow", [] { unmask_x87(0x10); extended_product(extended_tiny); }},
    {"double-underflow-trap", [] { unmask_sse(0x10); sink = double_tiny * double_tiny; }},
    {"big-frame", [] { sink = big_frames(0); }},
    {"stack-use", stack_use},
    {"std-error", to_std_error},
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
    // Without a scenario the probe shows its arguments (the blank command line).
    if (arg_count() < 1)
        return show_arguments();
    std::string_view name = arg(1);
    for (const auto& s : scenarios)
        if (name == s.name)
            return s.run();
    say("unknown scenario");
    halt(99);
}
