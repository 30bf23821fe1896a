/*
 * Runs a checker program once per fuzz input and holds its output and exit code against what the
 * caller expects. start_rig has to come first, because it sets the checker path and the work
 * folder that later runs share. run_checker then writes the fuzzed file, starts the child, drains
 * its two pipes and passes on only a run that ended by itself with nothing on standard error. The
 * caller gives that outcome to compare, which ends the process through reject_run at the first
 * difference.
 */
#include "checker_rig.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int time_limit_ms = 20000;  // a sanitized run takes milliseconds
// Applies to each stream. The size is tested before a chunk is appended, so a stream can end up to
// 4095 bytes above it.
constexpr size_t output_limit = 1 << 20;

std::string checker;
std::filesystem::path work;

struct Ended {
    std::string out, err;
    // The raw status from waitpid, not the exit code: on Linux, exit code 1 is stored as 0x100.
    int status = 0;
    bool hung = false;
};

[[noreturn]] void rig_failed(const char* what)
{
    std::fprintf(stderr, "fuzz rig: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

// O_TRUNC matters because the same name is rewritten for every input: a shorter input must not
// keep the tail of a longer one. The loop carries on after a short write, and empty bytes leave an
// empty file.
void write_file(const std::filesystem::path& path, std::string_view bytes)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        rig_failed("cannot write a file in the work folder");
    for (size_t at = 0; at < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            rig_failed("cannot write a file in the work folder");
        at += static_cast<size_t>(n);
    }
    close(fd);
}

void remove_work() { std::filesystem::remove_all(work); }

long long now_ms()
{
    // The monotonic clock keeps the deadline right when the system time is changed during a run.
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// collect reads both pipes until both close or the time is up.
void collect(int out_fd, int err_fd, Ended& e)
{
    long long deadline = now_ms() + time_limit_ms;
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* into[2] = {&e.out, &e.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        long long left = deadline - now_ms();
        // Testing left first keeps a negative timeout away from poll, which would take it as no
        // limit at all.
        if (left <= 0 || poll(fds, 2, static_cast<int>(left)) == 0) {
            e.hung = true;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // Past the limit the bytes are still read but dropped, so the child does not block on
            // a full pipe.
            if (n > 0 && into[i]->size() < output_limit) {
                into[i]->append(buffer, static_cast<size_t>(n));
            } else if (n <= 0) {
                // poll skips entries with a negative descriptor, so a closed pipe no longer wakes
                // the loop.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
}

Ended run_child()
{
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of the checker. The copies dup2 makes as 1 and 2
    // lack the flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        rig_failed("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The arguments "input" and "answer" are relative names and resolve in this folder.
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    // The child's sanitizers report on standard error and end it with 1;
    // the report is what gives them away, whatever the code.
    char asan[] = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0";
    char ubsan[] = "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1";
    // The child gets just these two variables and inherits nothing from the fuzzer's environment.
    char* env[] = {asan, ubsan, nullptr};
    char input[] = "input", answer[] = "answer";
    char* args[] = {checker.data(), input, answer, nullptr};
    pid_t pid;
    if (posix_spawn(&pid, checker.c_str(), &actions, nullptr, args, env) != 0)
        rig_failed("cannot start the checker");
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or collect would never see end of file.
    close(out[1]);
    close(err[1]);
    Ended e;
    collect(out[0], err[0], e);
    if (e.hung)
        kill(pid, SIGKILL);
    waitpid(pid, &e.status, 0);
    close(out[0]);
    close(err[0]);
    return e;
}

// Matches lead, eight upper-case hex digits and CR LF at the given place, and hands the digits
// back through hex. at must not exceed s.size(), or substr throws.
bool hex8_line(std::string_view s, size_t at, std::string_view lead, std::string_view& hex)
{
    if (s.substr(at, lead.size()) != lead || s.size() < at + lead.size() + 10)
        return false;
    hex = s.substr(at + lead.size(), 8);
    for (char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return s.substr(at + lead.size() + 8, 2) == "\r\n";
}

void show(const char* label, std::string_view bytes)
{
    std::fprintf(stderr, "%s (%zu bytes): \"", label, bytes.size());
    // unsigned char keeps bytes from 0x80 up to two hex digits. The backslash is escaped too, so
    // an escape can't be mistaken for output.
    for (unsigned char c : bytes.substr(0, 2000))
        std::fprintf(stderr, c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "\"\n");
}

[[noreturn]] void failed_run(const char* what, const Ended& e)
{
    std::fprintf(stderr, "checker run breaks the rules: %s\n", what);
    show("stdout", e.out);
    show("stderr", e.err);
    std::fprintf(stderr, "status 0x%x%s\n", e.status, e.hung ? ", hung" : "");
    std::abort();
}

}  // namespace

bool is_report(std::string_view s, int number)
{
    std::string head = "Runtime error " + std::to_string(number) + " at 0x";
    std::string_view address, again, frame;
    // The second call relies on the first having matched, which proves that its start lies within
    // s.
    if (!hex8_line(s, 0, head, address) || !hex8_line(s, head.size() + 10, "  0x", again) || address != again)
        return false;
    // 10 is the digits and CR LF of the first line, 14 the whole second line. For number 106 the
    // head has 23 characters, so the frames start at 47.
    size_t at = head.size() + 10 + 14;
    int frames = 0;
    for (; hex8_line(s, at, "  0x", frame); at += 14)
        ++frames;
    // At least one frame line is needed, and after the last one a lone CR LF must end the text.
    return frames > 0 && s.substr(at) == "\r\n";
}

void reject_run(const char* what, const Outcome& run, const Expected* expected)
{
    std::fprintf(stderr, "checker run breaks the rules: %s\n", what);
    if (expected != nullptr) {
        show("expected lines", expected->lines);
        std::fprintf(stderr, "expected report %d, exit code %d\n", expected->report, expected->exit_code);
    }
    show("stdout", run.out);
    std::fprintf(stderr, "exit code %d\n", run.exit_code);
    std::abort();
}

void start_rig(int* argc, char*** argv, std::string_view fixed_name, std::string_view fixed_bytes)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "--checker=", 10) == 0)
            checker = (*argv)[i] + 10;
    if (checker.empty()) {
        std::fprintf(stderr, "usage: %s --checker=PATH [libFuzzer flags] [corpus...]\n", (*argv)[0]);
        std::exit(2);
    }
    // Made absolute because the child changes folder before the checker is started.
    checker = std::filesystem::absolute(checker).string();
    std::string pattern = (std::filesystem::temp_directory_path() / "kit-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        rig_failed("cannot make the work folder");
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    work = pattern;
    // Registered only once work names the new folder, so an earlier exit removes nothing.
    std::atexit(remove_work);
    write_file(work / std::string(fixed_name), fixed_bytes);
}

Outcome run_checker(std::string_view fuzzed_name, std::string_view bytes)
{
    write_file(work / std::string(fuzzed_name), bytes);
    Ended e = run_child();
    // Tested before the signal, since a hung child was killed and would otherwise be reported as
    // ended by one.
    if (e.hung)
        failed_run("no end within the time limit", e);
    if (!WIFEXITED(e.status))
        failed_run("ended by a signal", e);
    if (!e.err.empty())
        failed_run("wrote to standard error", e);
    return {std::move(e.out), WEXITSTATUS(e.status)};
}

void compare(const Outcome& run, const Expected& expected)
{
    if (run.exit_code != expected.exit_code)
        reject_run("wrong exit code", run, &expected);
    std::string_view out = run.out;
    // substr stops at the end of out, so output that is too short simply fails to match.
    if (out.substr(0, expected.lines.size()) != expected.lines)
        reject_run("wrong lines", run, &expected);
    out.remove_prefix(expected.lines.size());
    // With report 0 nothing may follow the lines; otherwise the whole rest must be the report.
    if (expected.report == 0 ? !out.empty() : !is_report(out, expected.report))
        reject_run(expected.report == 0 ? "more than the expected lines" : "no well-formed report", run,
                         &expected);
}
