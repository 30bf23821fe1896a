// Processor faults on Linux x86-64. Each signal is matched to the processor
// exception behind it, by its code and the state saved with it; for the
// ones the library handles the thread resumes in the error path, and the
// rest are left to the OS.
#include "platform.h"
#include "platform_posix_stack.h"

#include <csignal>
#include <ucontext.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {

namespace {

alignas(16) char signal_stack[1 << 16];
alignas(16) char error_stack[1 << 16];
FaultPath fault_path;

const int handled_signals[] = {SIGFPE, SIGSEGV, SIGILL, SIGTRAP, SIGBUS};

struct Fault {
    uint16_t number = 0;  // 0: leave it to the OS
    bool reset_fpu = false;
};

constexpr greg_t simd_trap = 19;          // an SSE exception; 16 is an x87 one
constexpr unsigned denormal_flag = 0x02;  // in the x87 status word and MXCSR alike
constexpr greg_t trap_flag = 0x100;       // in rflags: single step

// unmasked_flags gives the exception flags that trapped, from the status of
// the unit that raised the exception.
unsigned unmasked_flags(const ucontext_t* uc)
{
    const _libc_fpstate* fp = uc->uc_mcontext.fpregs;
    if (fp == nullptr)
        return 0;
    if (uc->uc_mcontext.gregs[REG_TRAPNO] == simd_trap)
        return fp->mxcsr & ~(fp->mxcsr >> 7) & 0x3Fu;
    return fp->swd & ~fp->cwd & 0x3Fu;
}

Fault fpe_fault(int code, const ucontext_t* uc)
{
    switch (code) {
    case FPE_INTDIV: return {200, false};
    case FPE_INTOVF: return {215, false};
    case FPE_FLTDIV: return {200, true};
    case FPE_FLTOVF: return {205, true};
    // The kernel names a denormal operand an underflow as well.
    case FPE_FLTUND: return {static_cast<uint16_t>(unmasked_flags(uc) & denormal_flag ? 216 : 206), true};
    case FPE_FLTINV: return {207, true};
    case FPE_FLTSUB: return {201, false};
    default: return {};
    }
}

bool is_prefix(unsigned char b)
{
    switch (b) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65:
    case 0x66: case 0x67: case 0xF0: case 0xF2: case 0xF3: return true;
    default: return b >= 0x40 && b <= 0x4F;  // REX
    }
}

// is_privileged_two_byte: the instructions after 0x0F that only the kernel
// may run. The ModRM byte is read only where it belongs to the instruction.
bool is_privileged_two_byte(const unsigned char* code)
{
    switch (code[0]) {
    case 0x06: case 0x07: case 0x08: case 0x09:  // clts, sysret, invd, wbinvd
    case 0x20: case 0x21: case 0x22: case 0x23:  // mov to and from control and debug registers
    case 0x30: case 0x32: case 0x35:             // wrmsr, rdmsr, sysexit
        return true;
    case 0x00: {  // lldt, ltr
        unsigned reg = (code[1] >> 3) & 7u;
        return reg == 2 || reg == 3;
    }
    case 0x01: {  // lgdt, lidt, invlpg; lmsw; swapgs
        unsigned reg = (code[1] >> 3) & 7u;
        bool memory = (code[1] >> 6) != 3;
        return (memory && (reg == 2 || reg == 3 || reg == 7)) || reg == 6 || code[1] == 0xF8;
    }
    default: return false;
    }
}

// is_privileged_instruction: a general-protection fault comes from a bad
// address (an access violation) or from an instruction that only the kernel
// may run; the instruction, which was fetched and so can be read, tells.
bool is_privileged_instruction(const unsigned char* code)
{
    int i = 0;
    while (i < 14 && is_prefix(code[i]))
        ++i;
    switch (code[i]) {
    case 0xF4:                                     // hlt
    case 0xFA: case 0xFB:                          // cli, sti
    case 0x6C: case 0x6D: case 0x6E: case 0x6F:    // ins, outs
    case 0xE4: case 0xE5: case 0xE6: case 0xE7:    // in, out
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return true;
    case 0x0F: return is_privileged_two_byte(code + i + 1);
    default: return false;
    }
}

// A jump to a non-canonical address may fault with rip there (on some
// processors): nothing can be read at it, and it is no instruction at all.
bool fetched(uintptr_t rip) { return rip < (uintptr_t{1} << 47); }

Fault segv_fault(const siginfo_t* info, const greg_t* r)
{
    auto rip = static_cast<uintptr_t>(r[REG_RIP]);
    if (info->si_code == SI_KERNEL && fetched(rip) && is_privileged_instruction(reinterpret_cast<const unsigned char*>(rip)))
        return {217, false};
    auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    if (posix::is_stack_overflow(address, static_cast<uintptr_t>(r[REG_RSP])))
        return {202, false};
    return {216, false};
}

Fault classify(int sig, const siginfo_t* info, const ucontext_t* uc)
{
    if (info->si_code <= 0)
        return {};  // sent by a process, not raised by the processor
    switch (sig) {
    case SIGFPE: return fpe_fault(info->si_code, uc);
    case SIGSEGV: return segv_fault(info, uc->uc_mcontext.gregs);
    // A breakpoint instruction (int3) arrives as SI_KERNEL; single steps
    // and hardware breakpoints carry a trap code.
    case SIGTRAP: return info->si_code == SI_KERNEL ? Fault{} : Fault{217, false};
    case SIGILL:
    case SIGBUS: return {217, false};
    default: return {};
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

// leave_to_os restores the default action and raises the signal again: a
// fault would repeat when the thread resumes, but a trap has already passed
// its instruction.
void leave_to_os(int sig)
{
    signal(sig, SIG_DFL);
    raise(sig);
}

// resume_in_error_path rewrites the interrupted context so that, when the
// handler returns, the thread runs enter_error_path on a stack of its own.
void resume_in_error_path(ucontext_t* uc, Fault fault)
{
    greg_t* r = uc->uc_mcontext.gregs;
    if (uc->uc_mcontext.fpregs != nullptr) {
        uc->uc_mcontext.fpregs->swd = 0;  // a pending x87 exception would trap again
        uc->uc_mcontext.fpregs->mxcsr &= ~0x3Fu;
    }
    r[REG_EFL] &= ~trap_flag;  // a single step would trap again at once
    posix::note_fault_stack(static_cast<uintptr_t>(r[REG_RSP]));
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

void on_fault(int sig, siginfo_t* info, void* context)
{
    // A fault on the error path itself is the OS's: resuming would loop.
    static bool resumed;
    auto* uc = static_cast<ucontext_t*>(context);
    Fault fault = fault_path == nullptr || resumed ? Fault{} : classify(sig, info, uc);
    if (fault.number == 0) {
        leave_to_os(sig);
        return;
    }
    resumed = true;
    resume_in_error_path(uc, fault);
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
    sigset_t handled;
    sigemptyset(&handled);
    for (int sig : handled_signals) {
        sigaction(sig, &action, nullptr);
        sigaddset(&handled, sig);
    }
    // A launcher may hand the process down with these blocked (a supervisor
    // reading signals through signalfd does): a fault would then kill it
    // without a report.
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
    // A closed pipe, and a write past a file-size limit (which judges'
    // sandboxes set), are refused writes with their report, not a killed
    // process.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

void remove_fault_handler()
{
    for (int sig : handled_signals)
        signal(sig, SIG_DFL);
    fault_path = nullptr;
}

}  // namespace platform
