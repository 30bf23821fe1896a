// The life of the process: start-up, the main body, and the one exit path.
//
// Every stop ends the process through program_exit; none returns.
#pragma once
#include <cstdint>

// main_body: each program supplies exactly one.
void main_body();

extern uint16_t exit_code;
extern uint16_t error_code;
extern const void* error_address;
extern const void* error_frame;

constexpr uint16_t default_fpu_control = 0x1332;

// halt ends the process with `code`; nothing is printed.
[[noreturn]] void halt(uint8_t code = 0);

// run_error stops with run-time error n at the caller's return address.
[[noreturn]] void run_error(uint16_t n);

// run_error_at is the common path of every run-time error stop.
[[noreturn]] void run_error_at(uint16_t n, const void* address, const void* frame);

// check_io turns a pending I/O error into a run-time error stop named at
// the address just after the caller's call.
void check_io();

// program_exit writes the report after a run-time error stop, then ends.
[[noreturn]] void program_exit();

// program_start is the process entry: start-up, main_body, program_exit.
[[noreturn]] void program_start(int argc, char** argv);

// reset_fpu: reset the x87 unit, load default_fpu_control, and unmask the
// same three exceptions for SSE arithmetic.
void reset_fpu();
