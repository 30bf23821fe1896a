#include "program.h"

#include "error_report.h"
#include "platform.h"
#include "text_file.h"

uint16_t exit_code;
uint16_t error_code;
const void* error_address;
const void* error_frame;

namespace {

// Every run-time error stop writes the report, also one named at address 0
// (a call through a null pointer), so the trigger is the stop itself.
bool report_due;

}  // namespace

// CALLER_FRAME: the frame of the routine that called the current one.
#define CALLER_FRAME() (*static_cast<void* const*>(__builtin_frame_address(0)))

void reset_fpu()
{
    const uint16_t control = default_fpu_control;
    // SSE: invalid, zero-divide and overflow trap; the rest stay masked.
    const uint32_t sse_control = 0x1F80u & ~(0x0080u | 0x0200u | 0x0400u);
    asm volatile("fninit\n\tfldcw %0" : : "m"(control));
    asm volatile("ldmxcsr %0" : : "m"(sse_control));
}

void halt(uint8_t code)
{
    exit_code = code;
    program_exit();
}

__attribute__((noinline)) void run_error(uint16_t n)
{
    run_error_at(n, __builtin_return_address(0), CALLER_FRAME());
}

void run_error_at(uint16_t n, const void* address, const void* frame)
{
    error_code = n;
    exit_code = n;
    error_address = address;
    error_frame = frame;
    report_due = true;
    program_exit();
}

__attribute__((noinline)) void check_io()
{
    if (pending_io_error == 0)
        return;
    uint16_t n = take_io_error();
    run_error_at(n, __builtin_return_address(0), CALLER_FRAME());
}

void program_exit()
{
    if (report_due)
        write_report();
    platform::remove_fault_handler();
    platform::exit_process(exit_code);
}
