// run_child: start a built program as a child process with real files and
// pipes, and collect what it wrote to standard output and how it ended.
#pragma once
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "temp_dir.h"

struct ChildResult {
    std::string out;
    std::string err;  // only with keep_err
    int exit_code = -1;  // -1 when a signal ended it, or it never started
    int signal = 0;
    int spawn_error = 0;  // errno of a start, or a wait, that failed
};

// run_child runs argv[0] with the given arguments in `cwd`, feeding `input`
// (nullptr: /dev/null) to standard input; stdout goes to a file, stderr is
// inherited, or kept in a file of its own with keep_err.
enum class Output { file, refused, full };

// wait_for waits for the child's end through any signal that cuts the wait;
// false (errno set) when its end cannot be had.
inline bool wait_for(pid_t pid, int& status)
{
    pid_t waited;
    do
        waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == pid;
}

inline ChildResult run_child(const std::vector<std::string>& argv, const std::string& cwd,
                             const std::string* input = nullptr, Output output = Output::file,
                             bool keep_err = false)
{
    TempDir io;
    std::string in_path = input ? io.write("stdin", *input) : std::string("/dev/null");
    std::string out_path = (io.path() / "stdout").string(), err_path = (io.path() / "stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    int refused[2] = {-1, -1};
    if (output == Output::refused && pipe(refused) == 0) {
        close(refused[0]);  // nobody reads: every write is refused
        posix_spawn_file_actions_adddup2(&actions, refused[1], 1);
    } else if (output == Output::full) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (keep_err)
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    ChildResult result;
    pid_t pid;
    // A loaded machine can refuse a new process for a moment (EAGAIN, or
    // ENOMEM with many sanitized processes about); try a few times.
    int spawned = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        if (spawned != EAGAIN && spawned != ENOMEM)
            break;
        const timespec pause{0, 20'000'000};
        nanosleep(&pause, nullptr);
    }
    if (spawned != 0) {
        result.spawn_error = spawned;
        posix_spawn_file_actions_destroy(&actions);
        if (refused[1] >= 0)
            close(refused[1]);
        return result;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (refused[1] >= 0)
        close(refused[1]);
    int status = 0;
    if (!wait_for(pid, status))
        result.spawn_error = errno;  // its end was lost: never a clean exit
    else if (WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (output == Output::file)
        result.out = TempDir::read(out_path);
    if (keep_err)
        result.err = TempDir::read(err_path);
    return result;
}
