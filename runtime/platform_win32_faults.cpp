// Processor exceptions on Windows x64, turned back into the library's
// error path.
//
// The Windows build compiles without unwind tables so that every frame is a
// plain saved-rbp chain, as the report's walk expects. Frame-based exception
// dispatch cannot unwind through such frames, so faults in the program's own
// code are taken first by a vectored handler; the unhandled-exception filter
// takes the rest.
#include "platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform {

namespace {

alignas(16) char error_stack[1 << 17];
FaultPath fault_path;
PVOID vectored_handler;
bool in_error_path;

struct Fault {
    uint16_t number;  // 0: leave it to the OS
    bool reset_fpu;
};

// denormal_trapped: whether the unmasked flags that trapped, of the x87
// unit or of SSE, name a denormal operand. Not every system that runs the
// program (Wine) names that exception apart from an underflow.
bool denormal_trapped(const CONTEXT& c)
{
    constexpr unsigned denormal_flag = 0x02;
    unsigned x87 = c.FltSave.StatusWord & ~c.FltSave.ControlWord;
    unsigned sse = c.MxCsr & ~(c.MxCsr >> 7);
    return ((x87 | sse) & denormal_flag) != 0;
}

Fault classify(DWORD code, const CONTEXT& c)
{
    switch (code) {
    case EXCEPTION_SINGLE_STEP:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION: return {217, false};
    case EXCEPTION_ACCESS_VIOLATION: return {216, false};
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return {201, false};
    case EXCEPTION_FLT_DENORMAL_OPERAND: return {216, true};
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return {200, true};
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_STACK_CHECK: return {207, true};
    case EXCEPTION_FLT_OVERFLOW: return {205, true};
    case EXCEPTION_FLT_UNDERFLOW: return {static_cast<uint16_t>(denormal_trapped(c) ? 216 : 206), true};
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return {200, false};
    case EXCEPTION_INT_OVERFLOW: return {215, false};
    case EXCEPTION_STACK_OVERFLOW: return {202, false};
    default: return {0, false};
    }
}

[[noreturn]] void enter_error_path(uintptr_t number, uintptr_t reset_fpu, const void* address, const void* frame)
{
    fault_path(static_cast<uint16_t>(number), reset_fpu != 0, address, frame);
    ExitProcess(255);  // the path never returns
}

// redirect rewrites the faulting context so that, when dispatch continues,
// the thread calls enter_error_path on a stack of its own (the faulting one
// may be the one that overflowed).
LONG redirect(EXCEPTION_POINTERS* e)
{
    CONTEXT& c = *e->ContextRecord;
    Fault fault = classify(e->ExceptionRecord->ExceptionCode, c);
    // A fault inside the error path itself is left to the OS, not re-entered.
    if (fault.number == 0 || fault_path == nullptr || in_error_path)
        return EXCEPTION_CONTINUE_SEARCH;
    in_error_path = true;

    c.FltSave.StatusWord = 0;  // a pending x87 exception would trap again
    c.EFlags &= ~0x100u;       // the trap flag: a single step would trap again at once
    c.FltSave.MxCsr &= ~0x3Fu;
    c.MxCsr &= ~0x3Fu;
    c.Rcx = fault.number;
    c.Rdx = fault.reset_fpu;
    c.R8 = reinterpret_cast<DWORD64>(e->ExceptionRecord->ExceptionAddress);
    c.R9 = c.Rbp;
    // As just after a call: a null return address, the callee's 32-byte
    // home area above it, and rsp 8 below a multiple of 16.
    auto top = reinterpret_cast<uintptr_t>(error_stack + sizeof error_stack) & ~uintptr_t{15};
    c.Rsp = top - 40;
    *reinterpret_cast<DWORD64*>(c.Rsp) = 0;
    c.Rbp = 0;
    c.Rip = reinterpret_cast<DWORD64>(&enter_error_path);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// The program's own image, as its headers give it.
uintptr_t image_low, image_high;

void find_own_image()
{
    auto base = reinterpret_cast<const char*>(GetModuleHandleA(nullptr));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    image_low = reinterpret_cast<uintptr_t>(base);
    image_high = image_low + nt->OptionalHeader.SizeOfImage;
}

bool in_own_image(const void* address)
{
    auto at = reinterpret_cast<uintptr_t>(address);
    return at >= image_low && at < image_high;
}

// first_chance runs before any frame-based handler. It takes the faults of
// the program's own code, whose frames carry no unwind data, a call through
// a null pointer (a fault at address 0, which no unwind data covers), and a
// stack overflow anywhere: 64-bit dispatch may never reach the filter from
// an exhausted stack.
LONG WINAPI first_chance(EXCEPTION_POINTERS* e)
{
    const void* address = e->ExceptionRecord->ExceptionAddress;
    if (e->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW || address == nullptr ||
        in_own_image(address))
        return redirect(e);
    return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI exception_filter(EXCEPTION_POINTERS* e) { return redirect(e); }

}  // namespace

void install_fault_handler(FaultPath path)
{
    fault_path = path;
    find_own_image();
    SetUnhandledExceptionFilter(exception_filter);
    vectored_handler = AddVectoredExceptionHandler(1, first_chance);
}

void remove_fault_handler()
{
    SetUnhandledExceptionFilter(nullptr);
    if (vectored_handler != nullptr)
        RemoveVectoredExceptionHandler(vectored_handler);
    vectored_handler = nullptr;
    fault_path = nullptr;
}

}  // namespace platform
