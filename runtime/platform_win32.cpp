// The platform seam on Windows x64 (kernel32): handles, the raw GetLastError
// codes, the command line split by the library's own rules, the stack and the
// exit. Processor exceptions have a file of their own (platform_win32_faults.cpp).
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
