// The platform seam on Windows x64 (kernel32): handles, the raw GetLastError
// codes, the command line split by the library's own rules, and processor
// exceptions turned back into the library's error path.
//
// The Windows build compiles without unwind tables so that every frame is a
// plain saved-rbp chain, as the report's walk expects. Frame-based exception
// dispatch cannot unwind through such frames, so faults in the program's own
// code are taken first by a vectored handler; the unhandled-exception filter
// takes the rest.
#include "platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "command_line.h"

#if !defined(_WIN64) || !defined(__x86_64__)
#error "the Windows platform file supports x86-64 only"
#endif

namespace platform {

namespace {

constexpr uint32_t file_not_found = 2;

HANDLE to_os(Handle h) { return reinterpret_cast<HANDLE>(h); }

// The command line holds at most 32767 bytes, so no more than 16384
// arguments; a longer line is cut to that.
constexpr size_t line_limit = 32767;
char argument_bytes[line_limit];
std::string_view arguments[line_limit / 2 + 1];
int arguments_scanned;

char own_path[1024];
size_t own_path_length;

}  // namespace

Handle std_handle(StdStream which)
{
    const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    return reinterpret_cast<Handle>(GetStdHandle(ids[static_cast<int>(which)]));
}

Handle open_existing(std::string_view name, uint32_t& error)
{
    char path[256];
    size_t length = name.size() < 255 ? name.size() : 255;
    for (size_t i = 0; i < length; ++i) {
        if (name[i] == 0) {
            error = file_not_found;  // no file has a NUL in its name
            return no_handle;
        }
        path[i] = name[i] == '/' ? '\\' : name[i];
    }
    path[length] = 0;

    HANDLE h = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return no_handle;
    }
    return reinterpret_cast<Handle>(h);
}

Transfer read(Handle h, void* into, uint32_t size)
{
    DWORD got = 0;
    if (!ReadFile(to_os(h), into, size, &got, nullptr))
        return {0, static_cast<uint32_t>(GetLastError())};
    return {static_cast<uint32_t>(got), 0};
}

Transfer write(Handle h, const void* from, uint32_t size)
{
    DWORD put = 0;
    if (!WriteFile(to_os(h), from, size, &put, nullptr))
        return {0, static_cast<uint32_t>(GetLastError())};
    return {static_cast<uint32_t>(put), 0};
}

bool is_character_device(Handle h) { return GetFileType(to_os(h)) == FILE_TYPE_CHAR; }

void close(Handle h) { CloseHandle(to_os(h)); }

// keep_arguments ignores the C run-time's argv: the table comes from the
// process's own command line, split by the library's rules.
void keep_arguments(int, char**)
{
    std::string_view line = GetCommandLineA();
    if (line.size() > line_limit)
        line = line.substr(0, line_limit);
    arguments_scanned = split_command_line(line, argument_bytes, arguments, line_limit / 2 + 1);

    DWORD n = GetModuleFileNameA(nullptr, own_path, sizeof own_path);
    own_path_length = n < sizeof own_path ? n : sizeof own_path;
}

// A line with nothing on it has no entry 0 either.
std::string_view program_path()
{
    return arguments_scanned > 0 ? std::string_view(own_path, own_path_length) : std::string_view();
}

int argument_count() { return arguments_scanned - 1; }

std::string_view argument(int i)
{
    if (i < 1 || i >= arguments_scanned || static_cast<size_t>(i) >= std::size(arguments))
        return {};
    return arguments[i];
}

TimeOfDay local_time()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

// ---- Processor exceptions ----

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

// The main thread's stack already has the 32 MiB reserve (set at link
// time); the body only needs a null caller frame and the Win64 call shape.
void run_main_body(void (*body)())
{
    asm volatile(
        "mov %%rsp, %%rbx\n\t"
        "mov %%rbp, %%r12\n\t"
        "and $-16, %%rsp\n\t"
        "sub $32, %%rsp\n\t"
        "xor %%ebp, %%ebp\n\t"
        "call *%[body]\n\t"
        "mov %%r12, %%rbp\n\t"
        "mov %%rbx, %%rsp\n\t"
        :
        : [body] "r"(body)
        : "rbx", "r12", "rax", "rcx", "rdx", "r8", "r9", "r10", "r11",
          "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "memory", "cc");
}

// The committed part of the thread's stack, as the thread block records it.
bool stack_contains(const void* p, uintptr_t size)
{
    const NT_TIB* tib;
    asm("mov %%gs:0x30, %0" : "=r"(tib));  // the thread block's own address
    auto at = reinterpret_cast<uintptr_t>(p);
    auto low = reinterpret_cast<uintptr_t>(tib->StackLimit);
    auto high = reinterpret_cast<uintptr_t>(tib->StackBase);
    return at >= low && at <= high && size <= high - at;
}

// The exit code keeps the whole number.
[[noreturn]] void exit_process(uint16_t code) { ExitProcess(code); }

}  // namespace platform
