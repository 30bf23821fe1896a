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

enum Return { ended = 1, timed_out = 2 };

void on_alarm(int)
{
    if (running) {
        running = 0;
        siglongjmp(back, timed_out);
    }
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
    sigset_t mask{};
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
__attribute__((noinline)) int run_flow(char** argv, double time_limit, SavedState& saved)
{
    int how = sigsetjmp(back, 1);
    if (how == 0) {
        running = 1;
        arm_timer(time_limit, saved);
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
    int how = run_flow(argv, limits.time_limit, saved);
    disarm_timer(saved);
    platform::remove_fault_handler();  // a timed-out flow leaves its handlers
    restore(saved);
    if (how == timed_out) {
        run.end.how = RunEnd::How::timed_out;
    } else {
        run.end.how = RunEnd::How::exited;
        run.end.code = static_cast<unsigned>(exit_status) & 0xFF;
    }
    read_back(out, limits.output_bound, run);
    close(out);
    return run;
}

}  // namespace judge
