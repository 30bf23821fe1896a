// The checker run on Linux: the flow in this process (in_process_run.cpp),
// or a forked child whose standard output is a pipe the bridge reads within
// the time limit, where the flow's output has no file here or a test asks
// for the child. A child the system refuses (a sandbox with one process
// allowed) runs the flow in this process after all.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "checker_run.h"
#include "in_process_run.h"
#include "private_file.h"
#include "program.h"

namespace judge {

namespace {

double now_seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int millis_left(double deadline)
{
    double left = deadline - now_seconds();
    return left <= 0 ? 0 : static_cast<int>(left * 1000) + 1;
}

// start_child forks; the child becomes the checker and never returns here.
// It dies with the bridge, however the bridge ends: a checker left running
// after a judge killed the bridge would hold the judge's files and time.
pid_t start_child(int none, int out, char** argv)
{
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(127);
    if (dup2(none, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
        _exit(127);
    program_start(3, argv);
}

// read_output takes the pipe's bytes until it ends, the bound is passed or
// the deadline comes; true when the pipe ended.
bool read_output(int from, double deadline, std::size_t bound, CheckerRun& run)
{
    char buffer[4096];
    for (;;) {
        pollfd p{from, POLLIN, 0};
        int ready = poll(&p, 1, millis_left(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            run.end.how = RunEnd::How::timed_out;
            return false;
        }
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        run.output.append(buffer, static_cast<std::size_t>(n));
        if (run.output.size() > bound) {
            run.output.resize(bound);
            run.end.output_cut = true;
            return false;
        }
    }
}

// wait_end waits for the child's end within the deadline; the child that
// outstays it, or that was cut, is killed. An end that cannot be seen is
// never taken for an exit code.
void wait_end(pid_t pid, double deadline, bool kill_now, CheckerRun& run)
{
    int status = 0;
    pid_t seen = 0;
    // The pipe ends as the child exits: its end follows within moments, so
    // the pauses start short.
    long pause_ns = 20000;
    while (!kill_now && ((seen = waitpid(pid, &status, WNOHANG)) == 0 || (seen < 0 && errno == EINTR))) {
        if (millis_left(deadline) == 0) {
            run.end.how = RunEnd::How::timed_out;
            kill_now = true;
            break;
        }
        timespec pause{0, pause_ns};
        nanosleep(&pause, nullptr);
        pause_ns = pause_ns < 1000000 ? pause_ns * 2 : pause_ns;
    }
    if (kill_now) {
        kill(pid, SIGKILL);
        while ((seen = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    if (run.end.how == RunEnd::How::timed_out)
        return;
    if (seen < 0) {
        run.end.how = RunEnd::How::not_started;
        run.failure = std::string("its end could not be seen: ") + std::strerror(errno);
        return;
    }
    if (WIFSIGNALED(status)) {
        run.end.how = RunEnd::How::signalled;
        run.end.code = static_cast<unsigned>(WTERMSIG(status));
    } else {
        run.end.how = RunEnd::How::exited;
        run.end.code = static_cast<unsigned>(WEXITSTATUS(status));
    }
}

// KIT_BRIDGE_IN_PROCESS: "1" the flow in this process and nowhere else, "0"
// in a child first; else in this process, in a child where that cannot be
// set up.
enum class Where { here_only, child_first, here_first };

Where where_to_run()
{
    const char* v = std::getenv("KIT_BRIDGE_IN_PROCESS");
    if (v != nullptr && std::strcmp(v, "1") == 0)
        return Where::here_only;
    if (v != nullptr && std::strcmp(v, "0") == 0)
        return Where::child_first;
    return Where::here_first;
}

CheckerRun run_in_child(char** argv, const RunLimits& limits);

}  // namespace

// The flow in this process costs no second process, no pipe and no wait,
// and is seen the same way (in_process_run.h): it is the default.
CheckerRun run_checker(const std::string& input, const std::string& answer, const RunLimits& limits)
{
    std::string name = "checker";
    char* argv[] = {name.data(), const_cast<char*>(input.c_str()), const_cast<char*>(answer.c_str()), nullptr};
    Where where = where_to_run();
    if (where == Where::child_first)
        return run_in_child(argv, limits);
    CheckerRun run = run_in_process(argv, limits);
    if (where == Where::here_first && run.end.how == RunEnd::How::not_started)
        return run_in_child(argv, limits);  // no file for the output here: a child's pipe may do
    return run;
}

namespace {

CheckerRun run_in_child(char** argv, const RunLimits& limits)
{
    CheckerRun run;
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        run.end.how = RunEnd::How::not_started;
        run.failure = std::string("no pipe for the checker's output: ") + std::strerror(errno);
        return run;
    }
    // SIGCHLD ignored, as a judge's launcher may pass it down through exec,
    // would have the system reap the child before its status is read.
    signal(SIGCHLD, SIG_DFL);
    double deadline = now_seconds() + limits.time_limit;
    // Opened here, where a failure can still be told: a sandbox may lack /dev/null.
    int none = empty_input();
    if (none < 0) {
        int error = errno;
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        run.end.how = RunEnd::How::not_started;
        run.failure = std::string("no empty standard input for the checker (/dev/null nor a pipe): ") +
                      std::strerror(error);
        return run;
    }
    pid_t pid = start_child(none, pipe_ends[1], argv);
    close(none);
    close(pipe_ends[1]);
    if (pid < 0) {
        close(pipe_ends[0]);
        return run_in_process(argv, limits);  // a second process is refused
    }
    bool ended = read_output(pipe_ends[0], deadline, limits.output_bound, run);
    close(pipe_ends[0]);
    wait_end(pid, deadline, !ended, run);
    return run;
}

}  // namespace

void enter_checker_if_asked(int, char**) {}

void bridge_signals()
{
    // Under a judge's file-size limit a write past it fails (EFBIG) and is
    // reported, instead of killing the bridge without a word.
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace judge
