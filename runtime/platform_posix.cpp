// The platform seam on Linux x86-64: file descriptors, errno mapped onto the
// kit's numbers, signals mapped onto the processor-exception table.
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {

namespace {

// Platform error codes, in the numbering the library stores.
enum : uint32_t {
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    invalid_handle = 6,
    not_enough_memory = 8,
    write_protect = 19,
    general_failure = 31,
    sharing_violation = 32,
    invalid_parameter = 87,
    broken_pipe = 109,
    disk_full = 112,
    file_too_large = 223,
};

// missing_entry_code tells a missing file (2) from a missing folder on its
// path (3): the folder part must exist and be a folder.
uint32_t missing_entry_code(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return file_not_found;
    char folder[256];
    size_t length = static_cast<size_t>(slash - path);
    if (length == 0)
        return file_not_found;  // in the root folder
    std::memcpy(folder, path, length);
    folder[length] = 0;
    struct stat st;
    return stat(folder, &st) == 0 && S_ISDIR(st.st_mode) ? file_not_found : path_not_found;
}

// error_code maps errno. Causes without a closer platform code report a
// general failure (stored as 162).
uint32_t error_code(int e)
{
    switch (e) {
    case ENOENT: return file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR: return access_denied;
    case ETXTBSY:
    case EBUSY: return sharing_violation;
    case EMFILE:
    case ENFILE: return too_many_open_files;
    case EBADF: return invalid_handle;
    case ENOMEM: return not_enough_memory;
    case EROFS: return write_protect;
    case EINVAL: return invalid_parameter;
    case EPIPE: return broken_pipe;
    case ENOSPC:
    case EDQUOT: return disk_full;
    case EFBIG: return file_too_large;
    default: return general_failure;
    }
}

// wait_ready blocks on a non-blocking descriptor until it is ready again.
void wait_ready(Handle h, short events)
{
    pollfd p{static_cast<int>(h), events, 0};
    poll(&p, 1, -1);
}

int arguments_given;
char** argument_values;
char own_path[4096];
size_t own_path_length;

}  // namespace

Handle std_handle(StdStream which)
{
    switch (which) {
    case StdStream::input: return STDIN_FILENO;
    case StdStream::output: return STDOUT_FILENO;
    case StdStream::error: return STDERR_FILENO;
    }
    return no_handle;
}

Handle open_existing(std::string_view name, uint32_t& error)
{
    char path[256];
    size_t length = name.size() < 255 ? name.size() : 255;
    for (size_t i = 0; i < length; ++i)
        path[i] = name[i] == '\\' ? '/' : name[i];
    path[length] = 0;
    if (std::memchr(path, 0, length) != nullptr) {
        error = file_not_found;  // no file has a NUL in its name
        return no_handle;
    }

    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno == ENOENT ? missing_entry_code(path) : error_code(errno);
        return no_handle;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = access_denied;
        return no_handle;
    }
    return fd;
}

namespace {

// transfer makes one read or write request, retrying when interrupted and
// waiting when a non-blocking descriptor is not ready.
template <class Request>
Transfer transfer(Handle h, short ready, Request request)
{
    for (;;) {
        ssize_t n = request();
        if (n >= 0)
            return {static_cast<uint32_t>(n), 0};
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            wait_ready(h, ready);
        else if (errno != EINTR)
            return {0, error_code(errno)};
    }
}

}  // namespace

Transfer read(Handle h, void* into, uint32_t size)
{
    return transfer(h, POLLIN, [&] { return ::read(static_cast<int>(h), into, size); });
}

Transfer write(Handle h, const void* from, uint32_t size)
{
    return transfer(h, POLLOUT, [&] { return ::write(static_cast<int>(h), from, size); });
}

bool is_character_device(Handle h)
{
    struct stat st;
    return fstat(static_cast<int>(h), &st) == 0 && S_ISCHR(st.st_mode);
}

void close(Handle h) { ::close(static_cast<int>(h)); }

void keep_arguments(int argc, char** argv)
{
    arguments_given = argc;
    argument_values = argv;
    ssize_t n = readlink("/proc/self/exe", own_path, sizeof own_path);
    own_path_length = n > 0 ? static_cast<size_t>(n) : 0;
}

std::string_view program_path() { return {own_path, own_path_length}; }

int argument_count() { return arguments_given > 0 ? arguments_given - 1 : 0; }

std::string_view argument(int i)
{
    if (i < 1 || i >= arguments_given)
        return {};
    return argument_values[i];
}

TimeOfDay local_time()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
            static_cast<uint16_t>(local.tm_sec), static_cast<uint16_t>(now.tv_nsec / 1000000)};
}

// ---- Faults and the program's stack ----

namespace {

constexpr size_t stack_reserve = 32u << 20;
constexpr size_t guard_size = 1u << 20;  // overflow lands here, however large the frame

char* stack_low;  // lowest byte of the mapping; the guard comes first
alignas(16) char signal_stack[1 << 16];
alignas(16) char error_stack[1 << 16];
FaultPath fault_path;

const int handled_signals[] = {SIGFPE, SIGSEGV, SIGILL, SIGTRAP, SIGBUS};

struct Fault {
    uint16_t number;  // 0: leave it to the OS
    bool reset_fpu;
};

Fault fpe_fault(int code)
{
    switch (code) {
    case FPE_INTDIV: return {200, false};
    case FPE_INTOVF: return {215, false};
    case FPE_FLTDIV: return {200, true};
    case FPE_FLTOVF: return {205, true};
    case FPE_FLTUND: return {206, true};
    case FPE_FLTINV: return {207, true};
    case FPE_FLTSUB: return {201, false};
    default: return {0, false};
    }
}

Fault classify(int sig, const siginfo_t* info)
{
    switch (sig) {
    case SIGFPE: return fpe_fault(info->si_code);
    case SIGSEGV: {
        const char* at = static_cast<const char*>(info->si_addr);
        bool in_guard = stack_low != nullptr && at >= stack_low && at < stack_low + guard_size;
        return {static_cast<uint16_t>(in_guard ? 202 : 216), false};
    }
    case SIGILL:
    case SIGTRAP:
    case SIGBUS: return {217, false};
    default: return {0, false};
    }
}

[[noreturn]] void enter_error_path(uint16_t number, bool reset_fpu, const void* address, const void* frame)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
    fault_path(number, reset_fpu, address, frame);
    _exit(255);  // the path never returns
}

// on_fault rewrites the interrupted context so that, when the handler
// returns, the thread runs enter_error_path on a stack of its own.
void on_fault(int sig, siginfo_t* info, void* context)
{
    // A fault on the error path itself is the OS's: resuming would loop.
    static bool resumed;
    Fault fault = classify(sig, info);
    if (fault.number == 0 || fault_path == nullptr || resumed) {
        signal(sig, SIG_DFL);  // the fault repeats and the OS ends the process
        return;
    }
    resumed = true;
    auto* uc = static_cast<ucontext_t*>(context);
    greg_t* r = uc->uc_mcontext.gregs;
    if (uc->uc_mcontext.fpregs != nullptr) {
        uc->uc_mcontext.fpregs->swd = 0;  // a pending x87 exception would trap again
        uc->uc_mcontext.fpregs->mxcsr &= ~0x3Fu;
    }
    r[REG_RDI] = fault.number;
    r[REG_RSI] = fault.reset_fpu;
    r[REG_RDX] = r[REG_RIP];
    r[REG_RCX] = r[REG_RBP];
    r[REG_RSP] = reinterpret_cast<greg_t>(error_stack + sizeof error_stack - 8);
    r[REG_RIP] = reinterpret_cast<greg_t>(&enter_error_path);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(nullptr, error_stack, sizeof error_stack);
#endif
}

}  // namespace

void install_fault_handler(FaultPath path)
{
    fault_path = path;
    stack_t alternate{};
    alternate.ss_sp = signal_stack;
    alternate.ss_size = sizeof signal_stack;
    sigaltstack(&alternate, nullptr);

    struct sigaction action{};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : handled_signals)
        sigaction(sig, &action, nullptr);
    // A closed pipe is a refused write, not a killed process.
    signal(SIGPIPE, SIG_IGN);
}

void remove_fault_handler()
{
    for (int sig : handled_signals)
        signal(sig, SIG_DFL);
    fault_path = nullptr;
}

// AddressSanitizer must be told of the stack switch, on both sides of it.
#if defined(__SANITIZE_ADDRESS__)
void* fake_stack;
const void* old_bottom;
size_t old_size;
void entered_stack() { __sanitizer_finish_switch_fiber(fake_stack, &old_bottom, &old_size); }
void leaving_stack() { __sanitizer_start_switch_fiber(&fake_stack, old_bottom, old_size); }
void entering_stack(void* bottom, size_t size) { __sanitizer_start_switch_fiber(&fake_stack, bottom, size); }
void left_stack() { __sanitizer_finish_switch_fiber(fake_stack, nullptr, nullptr); }
#else
void entered_stack() {}
void leaving_stack() {}
void entering_stack(void*, size_t) {}
void left_stack() {}
#endif

void run_main_body(void (*body)())
{
    void* map = mmap(nullptr, stack_reserve + guard_size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (map == MAP_FAILED) {
        body();  // no reserve to be had: run on the stack we have
        return;
    }
    stack_low = static_cast<char*>(map);
    mprotect(stack_low, guard_size, PROT_NONE);
    char* top = stack_low + stack_reserve + guard_size;
    entering_stack(stack_low + guard_size, stack_reserve);
    // The three calls go through callee-saved registers. rbp = 0 marks the
    // end of the frame chain for the report's walk.
    register void (*enter)() asm("r13") = entered_stack;
    register void (*run)() asm("r14") = body;
    register void (*leave)() asm("r15") = leaving_stack;
    static void* saved_sp;
    static void* saved_bp;
    asm volatile(
        "mov %%rsp, %[sp]\n\t"
        "mov %%rbp, %[bp]\n\t"
        "mov %[top], %%rsp\n\t"
        "xor %%ebp, %%ebp\n\t"
        "call *%[enter]\n\t"
        "call *%[run]\n\t"
        "call *%[leave]\n\t"
        "mov %[bp], %%rbp\n\t"
        "mov %[sp], %%rsp\n\t"
        : [sp] "+m"(saved_sp), [bp] "+m"(saved_bp)
        : [top] "r"(top), [enter] "r"(enter), [run] "r"(run), [leave] "r"(leave)
        : "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11",
          "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
          "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "memory", "cc");
    left_stack();
}

bool stack_contains(const void* p, uintptr_t size)
{
    if (stack_low == nullptr)
        return false;
    auto at = reinterpret_cast<uintptr_t>(p);
    auto low = reinterpret_cast<uintptr_t>(stack_low) + guard_size;
    auto high = reinterpret_cast<uintptr_t>(stack_low) + guard_size + stack_reserve;
    return at >= low && at <= high && size <= high - at;
}

[[noreturn]] void exit_process(uint16_t code)
{
    // A status is one byte here: a non-zero code whose low byte is 0 must
    // not read as success.
    int status = code == 0 ? 0 : (code & 0xFF) == 0 ? 255 : code & 0xFF;
    _exit(status);
}

}  // namespace platform
