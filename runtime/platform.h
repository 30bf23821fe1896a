// The operating-system seam of the run-time library. Only the platform files
// include OS headers; everything above sees these calls.
//
// Contracts:
// - Error numbers returned here are the platform's error codes in the kit's
//   numbering (2 file not found, 3 path not found, 5 access denied, 109 broken
//   pipe, ...), before the library's own mapping of codes 19..32.
// - No call allocates; returned views stay valid for the whole process.
#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

using Handle = intptr_t;
constexpr Handle no_handle = -1;

enum class StdStream { input, output, error };

struct Transfer {
    uint32_t count;  // bytes moved
    uint32_t error;  // 0 when the request succeeded
};

struct TimeOfDay {
    uint16_t hour, minute, second, millisecond;
};

// Fault numbers handed to the error path, with whether the FPU needs a reset.
using FaultPath = void (*)(uint16_t number, bool reset_fpu, const void* address, const void* frame);

Handle std_handle(StdStream which);

// open_existing opens an existing file for reading only. The name uses
// either "/" or "\" as separator. On failure it returns no_handle and sets error.
Handle open_existing(std::string_view name, uint32_t& error);

Transfer read(Handle h, void* into, uint32_t size);
Transfer write(Handle h, const void* from, uint32_t size);
bool is_character_device(Handle h);
void close(Handle h);

// The arguments as the platform delivers them. program_path is the full
// path of the running program's file; argument(i) for 1 <= i <= argument_count().
void keep_arguments(int argc, char** argv);
std::string_view program_path();
int argument_count();
std::string_view argument(int i);

TimeOfDay local_time();

// Processor faults resume, on the faulting thread, in `path`; codes that the
// library does not handle are left to the OS.
void install_fault_handler(FaultPath path);
void remove_fault_handler();

// run_main_body calls body on the program's own stack (32 MiB reserve) with a
// null caller frame, so that a frame walk from inside body ends there. Where
// an address-space limit refuses that reserve, body runs on the main thread's
// stack, its growth limit raised towards 32 MiB as far as the hard limit lets.
void run_main_body(void (*body)());

// stack_contains: whether [p, p + size) lies on the stack run_main_body made,
// so that the frame walk never reads outside it.
bool stack_contains(const void* p, uintptr_t size);

[[noreturn]] void exit_process(uint16_t code);

}  // namespace platform
