// run_bridge: start a built bridge executable as a child process with real
// files, capturing its standard output and error apart, and optionally in
// a sandbox that refuses it a second process.
#pragma once
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "../support/child.h"
#include "../support/temp_dir.h"

struct BridgeResult {
    int exit_code = -1;  // -1 when a signal ended it
    int signal = 0;  // -1 when the test lost the bridge's end
    std::string out, err;
};

enum class Stdin { empty, closed, from_text, from_file };

struct BridgeCall {
    std::vector<std::string> argv;  // argv[0]: the executable's path
    std::string cwd = ".";
    Stdin stdin_kind = Stdin::empty;
    std::string stdin_text;
    std::string stdin_path;  // Stdin::from_file
    std::vector<std::pair<std::string, std::string>> env;  // added to the inherited environment
    bool one_process = false;  // a user without privileges, RLIMIT_NPROC 1
    bool stdout_closed = false;
    bool sigchld_ignored = false;  // as a launcher may hand it down through exec
    bool sigalrm_blocked = false;  // likewise
    rlim_t stack_bytes = 0;  // a stack limit of this size, as `ulimit -s` sets it (0: inherited)
    std::string root;  // a chroot folder to run in (argv and cwd inside it); the bridge must be static
};

// A code of the child itself, before the bridge runs: the sandbox it was
// asked to make still allowed a second process.
constexpr int fork_still_allowed = 99;
// Likewise: the chroot it was asked for could not be entered.
constexpr int no_chroot = 98;

namespace bridge_child_detail {

// enter_one_process_sandbox: as root, first become "nobody" (root ignores
// the limit); then allow this user one process, and prove it is in force.
inline void enter_one_process_sandbox()
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(fork_still_allowed);
    rlimit one{1, 1};
    setrlimit(RLIMIT_NPROC, &one);
    pid_t probe = fork();
    if (probe == 0)
        _exit(0);
    if (probe > 0)
        _exit(fork_still_allowed);
}

// write_line: one line into a /proc control file.
inline bool write_line(const char* file, const std::string& line)
{
    int fd = open(file, O_WRONLY);
    bool ok = fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0)
        close(fd);
    return ok;
}

// enter_root: chroot as root, or else as root of a user namespace of one's
// own that maps this user, so that files are still made as this user.
inline bool enter_root(const std::string& root)
{
    if (chroot(root.c_str()) != 0) {
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (errno != EPERM || unshare(CLONE_NEWUSER) != 0 || !write_line("/proc/self/setgroups", "deny") ||
            !write_line("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write_line("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") || chroot(root.c_str()) != 0)
            return false;
    }
    return chdir("/") == 0;
}

}  // namespace bridge_child_detail

inline BridgeResult run_bridge(const BridgeCall& call)
{
    TempDir io;
    std::string in = io.write("stdin", call.stdin_text);
    std::string out = (io.path() / "stdout").string(), err = (io.path() / "stderr").string();
    std::vector<char*> args;
    for (const auto& a : call.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = fork();
    for (int attempt = 0; pid < 0 && errno == EAGAIN && attempt < 5; ++attempt) {
        usleep(20'000);  // a loaded machine can refuse a process for a moment
        pid = fork();
    }
    if (pid < 0) {
        BridgeResult failed;
        failed.err = std::string("the test could not start the bridge: ") + std::strerror(errno);
        return failed;
    }
    if (pid == 0) {
        const char* in_name = call.stdin_kind == Stdin::from_text   ? in.c_str()
                              : call.stdin_kind == Stdin::from_file ? call.stdin_path.c_str()
                                                                    : "/dev/null";
        int in_fd = open(in_name, O_RDONLY);
        int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        if (call.stdin_kind == Stdin::closed)
            close(0);
        if (call.stdout_closed)
            close(1);
        for (const auto& [name, value] : call.env)
            setenv(name.c_str(), value.c_str(), 1);
        if (!call.root.empty() && !bridge_child_detail::enter_root(call.root))
            _exit(no_chroot);
        if (chdir(call.cwd.c_str()) != 0)
            _exit(127);
        if (call.sigchld_ignored)
            signal(SIGCHLD, SIG_IGN);
        if (call.sigalrm_blocked) {
            sigset_t alarm;
            sigemptyset(&alarm);
            sigaddset(&alarm, SIGALRM);
            sigprocmask(SIG_BLOCK, &alarm, nullptr);
        }
        if (call.stack_bytes != 0) {
            rlimit stack{call.stack_bytes, call.stack_bytes};
            if (setrlimit(RLIMIT_STACK, &stack) != 0)
                _exit(127);
        }
        if (call.one_process)
            bridge_child_detail::enter_one_process_sandbox();
        execvp(args[0], args.data());
        _exit(127);
    }
    BridgeResult r;
    int status = 0;
    if (!wait_for(pid, status))
        r.signal = -1;  // its end was lost: neither an exit code nor a signal to show
    else if (WIFEXITED(status))
        r.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    r.out = TempDir::read(out);
    r.err = TempDir::read(err);
    return r;
}
