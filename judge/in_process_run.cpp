// The flow runs on its own stack (the kit's entry makes it) with standard
// input from /dev/null and standard output and error in an anonymous file.
// Its end, which always goes through _exit, is caught by the link-time wrap
// and jumps back here; the time limit is a real-time timer whose signal
// jumps back the same way.
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include "in_process_run.h"
#include "private_file.h"
#include "platform.h"
#include "program.h"

namespace {

sigjmp_buf back;
volatile sig_atomic_t running;
volatile int exit_status;
volatile sig_atomic_t end_signal;

enum Return { ended = 1, timed_out = 2, signalled = 3 };

void on_alarm(int)
{
    if (running) {
        running = 0;
        siglongjmp(back, timed_out);
    }
}

// The deadly signals the flow may raise itself that the kit's own fault
// handler does not take (abort, a refused system call, a CPU limit): seen
// as a child's end by that signal would be.
const int flow_signals[] = {SIGABRT, SIGSYS, SIGXCPU};

void on_flow_signal(int sig)
{
    if (running) {
        running = 0;
        end_signal = sig;
        siglongjmp(back, signalled);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

extern "C" [[noreturn]] void __real__exit(int status);

// __wrap__exit takes every _exit call of the linked code, the kit's own
// end included; outside a run it is the plain _exit.
extern "C" [[noreturn]] void __wrap__exit(int status)
{
    if (running) {
        running = 0;
        exit_status = status;
        siglongjmp(back, ended);
    }
    __real__exit(status);
}

namespace judge {

namespace {

// Saved descriptors and floating-point control, put back after the run:
// the kit's start-up unmasks floating-point traps the bridge does not want.
struct SavedState {
    bool was_open[3] = {false, false, false};
    int fds[3] = {-1, -1, -1};  // copies of the open ones
    uint16_t x87 = 0;
    uint32_t mxcsr = 0;
    struct sigaction alarm {};
    struct sigaction flow[sizeof flow_signals / sizeof *flow_signals]{};
    sigset_t mask{};
    rlimit file_size{};
    bool file_size_set = false;
};

// anonymous_file: above the standard descriptors, which may be closed and
// would otherwise be reused for it.
int anonymous_file()
{
    int fd = memfd_create("checker-output", MFD_CLOEXEC);
    if (fd < 0) {
        std::string name = temp_folder() + "/checker-output-XXXXXX";
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            unlink(name.c_str());
    }
    if (fd < 0)
        return fd;
    int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return high;
}

// redirect changes nothing unless every open standard descriptor is saved.
bool redirect(int out, SavedState& saved)
{
    asm volatile("fnstcw %0" : "=m"(saved.x87));
    asm volatile("stmxcsr %0" : "=m"(saved.mxcsr));
    // All three are known before a copy can fail, so that restore closes
    // none of the bridge's own.
    for (int fd = 0; fd < 3; ++fd)
        saved.was_open[fd] = fcntl(fd, F_GETFD) != -1;
    for (int fd = 0; fd < 3; ++fd) {
        saved.fds[fd] = saved.was_open[fd] ? fcntl(fd, F_DUPFD_CLOEXEC, 10) : -1;
        if (saved.was_open[fd] && saved.fds[fd] < 0)
            return false;
    }
    int none = empty_input();
    bool ok = none >= 0 && dup2(none, 0) == 0 && dup2(out, 1) == 1 && dup2(out, 2) == 2;
    if (none > 2)
        close(none);
    return ok;
}

void restore(SavedState& saved)
{
    for (int fd = 0; fd < 3; ++fd) {
        if (saved.fds[fd] >= 0) {
            dup2(saved.fds[fd], fd);
            close(saved.fds[fd]);
        } else if (!saved.was_open[fd]) {
            close(fd);  // it held the redirection only
        }
    }
    asm volatile("fldcw %0" : : "m"(saved.x87));
    asm volatile("ldmxcsr %0" : : "m"(saved.mxcsr));
}

// arm_timer: a launcher may have left SIGALRM blocked, and a blocked alarm
// would let the flow run past its limit.
void arm_timer(double seconds, SavedState& saved)
{
    struct sigaction action {};
    action.sa_handler = on_alarm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &saved.alarm);
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, &saved.mask);
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(seconds);
    timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(timer.it_value.tv_sec)) * 1e6);
    if (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0)
        timer.it_value.tv_usec = 1;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void disarm_timer(SavedState& saved)
{
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &saved.alarm, nullptr);
    sigprocmask(SIG_SETMASK, &saved.mask, nullptr);
}

// guard_flow catches the flow's own deadly signals and bounds its output as
// the pipe does: a file-size limit one byte past the bound makes a longer
// write fail (SIGXFSZ is ignored), so an endless writer fills no memory.
void guard_flow(std::size_t bound, SavedState& saved)
{
    struct sigaction action {};
    action.sa_handler = on_flow_signal;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < sizeof flow_signals / sizeof *flow_signals; ++k)
        sigaction(flow_signals[k], &action, &saved.flow[k]);
    if (getrlimit(RLIMIT_FSIZE, &saved.file_size) == 0) {
        rlimit bounded = saved.file_size;
        rlim_t most = static_cast<rlim_t>(bound) + 1;
        if (bounded.rlim_cur == RLIM_INFINITY || bounded.rlim_cur > most)
            bounded.rlim_cur = most;
        saved.file_size_set = setrlimit(RLIMIT_FSIZE, &bounded) == 0;
    }
}

void unguard_flow(SavedState& saved)
{
    if (saved.file_size_set)
        setrlimit(RLIMIT_FSIZE, &saved.file_size);
    for (std::size_t k = 0; k < sizeof flow_signals / sizeof *flow_signals; ++k)
        sigaction(flow_signals[k], &saved.flow[k], nullptr);
}

void read_back(int from, std::size_t bound, CheckerRun& run)
{
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        ssize_t n = pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        at += n;
        run.output.append(buffer, static_cast<std::size_t>(n));
        if (run.output.size() > bound) {
            run.output.resize(bound);
            run.end.output_cut = true;
            return;
        }
    }
}

// run_flow holds the jump's landing alone, so that no caller's variable
// lives across it; returns how the flow came back.
__attribute__((noinline)) int run_flow(char** argv, const judge::RunLimits& limits, SavedState& saved)
{
    int how = sigsetjmp(back, 1);
    if (how == 0) {
        running = 1;
        guard_flow(limits.output_bound, saved);
        arm_timer(limits.time_limit, saved);
        program_start(3, argv);
    }
    return how;
}

}  // namespace

CheckerRun run_in_process(char** argv, const RunLimits& limits)
{
    CheckerRun run;
    int out = anonymous_file();
    SavedState saved;
    if (out < 0 || !redirect(out, saved)) {
        int error = errno;
        if (out >= 0) {
            restore(saved);
            close(out);
        }
        run.end.how = RunEnd::How::not_started;
        run.failure = std::string("no second process and no file for the checker's output: ") + std::strerror(error);
        return run;
    }
    int how = run_flow(argv, limits, saved);
    disarm_timer(saved);
    unguard_flow(saved);
    platform::remove_fault_handler();  // a timed-out flow leaves its handlers
    restore(saved);
    if (how == timed_out) {
        run.end.how = RunEnd::How::timed_out;
    } else if (how == signalled) {
        run.end.how = RunEnd::How::signalled;
        run.end.code = static_cast<unsigned>(end_signal);
    } else {
        run.end.how = RunEnd::How::exited;
        run.end.code = static_cast<unsigned>(exit_status) & 0xFF;
    }
    read_back(out, limits.output_bound, run);
    close(out);
    return run;
}

}  // namespace judge
