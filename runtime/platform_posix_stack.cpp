// The main body's stack on Linux x86-64. It is a 32 MiB mapping of its own
// with a guard below it. Where an address-space limit refuses the mapping
// (judges' sandboxes set such limits), the body runs on the main thread's
// stack instead, its growth limit raised to the same reserve as far as the
// hard limit allows; the address-space limit then decides how far it grows.
#include "platform.h"
#include "platform_posix_stack.h"

#include <sys/mman.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {

namespace {

constexpr uintptr_t stack_reserve = 32u << 20;
// Below the mapping, a guard as deep as the kernel's gap below the main
// thread's stack; frames larger than a page are probed (stack-clash
// protection), so an overflow lands in it however large the frame.
constexpr uintptr_t guard_size = 1u << 20;
constexpr uintptr_t usual_stack_limit = 8u << 20;

// The body's stack is [floor, top); the guard lies below floor.
uintptr_t floor, top;
uintptr_t fault_sp;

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
void nothing() {}

uintptr_t stack_pointer()
{
    uintptr_t sp;
    asm volatile("mov %%rsp, %0" : "=r"(sp));
    return sp;
}

// run_on_stack calls body with rsp = `at` and rbp = 0, which marks the end
// of the frame chain for the report's walk. The three calls go through
// callee-saved registers. Inlined, so that its caller's frame is the only
// one above `at` on the same stack.
[[gnu::always_inline]] inline void run_on_stack(uintptr_t at, void (*entered)(), void (*body)(), void (*leaving)())
{
    register void (*enter)() asm("r13") = entered;
    register void (*run)() asm("r14") = body;
    register void (*leave)() asm("r15") = leaving;
    static void* saved_sp;
    static void* saved_bp;
    asm volatile(
        "mov %%rsp, %[sp]\n\t"
        "mov %%rbp, %[bp]\n\t"
        "mov %[at], %%rsp\n\t"
        "xor %%ebp, %%ebp\n\t"
        "call *%[enter]\n\t"
        "call *%[run]\n\t"
        "call *%[leave]\n\t"
        "mov %[bp], %%rbp\n\t"
        "mov %[sp], %%rsp\n\t"
        : [sp] "+m"(saved_sp), [bp] "+m"(saved_bp)
        : [at] "r"(at), [enter] "r"(enter), [run] "r"(run), [leave] "r"(leave)
        : "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11",
          "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
          "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "memory", "cc");
}

// grow_main_stack raises the main thread's stack limit to the reserve, as
// far as the hard limit allows, and gives the limit then in force.
uintptr_t grow_main_stack()
{
    rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return usual_stack_limit;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < stack_reserve) {
        bool hard_allows = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= stack_reserve;
        rlimit raised{hard_allows ? stack_reserve : limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_STACK, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? stack_reserve : limit.rlim_cur;
}

// run_on_main_stack calls body a little below this routine's frame, where
// nothing of it lies.
__attribute__((noinline)) void run_on_main_stack(void (*body)())
{
    uintptr_t limit = grow_main_stack();
    top = (stack_pointer() - 256) & ~uintptr_t{15};
    floor = top > limit ? top - limit : 0;
    run_on_stack(top, nothing, body, nothing);
}

}  // namespace

void run_main_body(void (*body)())
{
    void* map = mmap(nullptr, stack_reserve + guard_size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (map == MAP_FAILED) {
        run_on_main_stack(body);
        return;
    }
    char* low = static_cast<char*>(map);
    mprotect(low, guard_size, PROT_NONE);
    floor = reinterpret_cast<uintptr_t>(low) + guard_size;
    top = floor + stack_reserve;
    entering_stack(low + guard_size, stack_reserve);
    run_on_stack(top, entered_stack, body, leaving_stack);
    left_stack();
}

// The stack in use runs from the innermost frame's stack pointer (the
// fault's, or the walk's own) up to the top; below it nothing need be mapped.
bool stack_contains(const void* p, uintptr_t size)
{
    uintptr_t in_use = fault_sp != 0 ? fault_sp : stack_pointer();
    uintptr_t low = in_use > floor ? in_use : floor;
    auto at = reinterpret_cast<uintptr_t>(p);
    return top != 0 && at >= low && at <= top && size <= top - at;
}

namespace posix {

bool is_stack_overflow(uintptr_t address, uintptr_t sp)
{
    if (top == 0)
        return false;
    uintptr_t guard_low = floor > guard_size ? floor - guard_size : 0;
    uintptr_t window_low = floor > stack_reserve ? floor - stack_reserve : 0;
    bool on_stack = address >= guard_low && address < top;
    bool sp_left = sp < floor && sp >= window_low;
    return on_stack || sp_left;
}

void note_fault_stack(uintptr_t sp) { fault_sp = sp; }

}  // namespace posix

}  // namespace platform
