// Shared by the Linux platform files: where the main body's stack lies, so
// that a fault can be told to be a stack overflow and the report's frame
// walk stays on the stack in use.
#pragma once
#include <cstdint>

namespace platform::posix {

// is_stack_overflow: whether a fault at `address`, taken with the stack
// pointer at `sp`, is the body's stack running out: the address lies on the
// body's stack or in the guard below it, or the stack pointer has left it.
bool is_stack_overflow(uintptr_t address, uintptr_t sp);

// note_fault_stack records the stack pointer of a fault that the error path
// takes: the frames of the report lie above it.
void note_fault_stack(uintptr_t sp);

}  // namespace platform::posix
