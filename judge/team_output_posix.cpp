/*
 * Gives the checker a name for the bytes on descriptor 0. A regular file that can be reopened
 * through /proc is used in place; otherwise a private file, or one in memory, is made and filled
 * until end of input, the size bound or the deadline. The name is settled before the first byte is
 * copied. The destructor and the signal handler share one static buffer, so it can guard a single
 * named copy at a time.
 */
#include "team_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "private_file.h"

namespace judge {

namespace {

// The name a signal handler removes: a fixed buffer, as only
// async-signal-safe calls may touch it.
char removed_on_signal[4096];

void remove_and_die(int sig)
{
    if (removed_on_signal[0] != 0)
        unlink(removed_on_signal);
    // The default action comes back before the raise, so the process still ends by this signal and
    // its parent sees that, not a normal exit.
    signal(sig, SIG_DFL);
    raise(sig);
}

void remove_on_signals(const std::string& name)
{
    if (name.size() >= sizeof removed_on_signal)
        return;
    std::memcpy(removed_on_signal, name.c_str(), name.size() + 1);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        signal(sig, remove_and_die);
}

double monotonic_now()
{
    // A monotonic clock keeps the deadline in copy() unmoved when the system time is set.
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// by_descriptor: a name for fd that the checker can open, through /proc,
// or "" where that does not work here (no /proc, or the file opens for the
// descriptor's holder only).
std::string by_descriptor(int fd)
{
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    struct stat held {}, named {};
    int probe = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    // Opening is not proof enough: device and inode must both match, so the name is known to lead
    // to the file behind fd.
    bool same = probe >= 0 && fstat(fd, &held) == 0 && fstat(probe, &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino;
    if (probe >= 0)
        close(probe);
    return same ? name : "";
}

}  // namespace

TeamOutput::~TeamOutput()
{
    // Unlink comes before the buffer is cleared: a signal between the two merely tries the name
    // again, while the other order could leave the copy behind.
    if (!named_.empty()) {
        unlink(named_.c_str());
        removed_on_signal[0] = 0;
    }
    if (fd_ >= 0)
        close(fd_);
}

TeamOutput::Taken TeamOutput::take_standard_input(unsigned long long max_bytes, double seconds, std::string& error)
{
    struct stat given {};
    if (fstat(0, &given) != 0) {
        error = "standard input (the team output) is closed";
        return Taken::failed;
    }
    if (S_ISREG(given.st_mode)) {
        // Above the standard descriptors, which the checker's run replaces.
        fd_ = fcntl(0, F_DUPFD_CLOEXEC, 10);
        path_ = fd_ >= 0 ? by_descriptor(fd_) : "";
        if (!path_.empty())
            return static_cast<unsigned long long>(given.st_size) > max_bytes ? Taken::too_large : Taken::ready;
    }
    // A regular file that could not be reopened by name is copied like a pipe, so its duplicate is
    // dropped before fd_ is reused.
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    std::string name;
    int made = create_private(name);
    if (made < 0)  // a folder the bridge may not write: a file in memory
        made = memfd_create("team-output", MFD_CLOEXEC);
    if (made < 0) {
        error = std::string("no temporary file for the team output: ") + std::strerror(errno);
        return Taken::failed;
    }
    fd_ = fcntl(made, F_DUPFD_CLOEXEC, 10);
    close(made);
    path_ = fd_ >= 0 ? by_descriptor(fd_) : "";
    // Once the /proc name works, or no descriptor was had, the folder entry is not needed; the
    // open descriptor keeps the data alive.
    if (!path_.empty() || fd_ < 0) {
        if (!name.empty())
            unlink(name.c_str());
    } else {
        path_ = named_ = name;
        remove_on_signals(name);
    }
    if (path_.empty()) {
        error = fd_ < 0 ? std::string("no descriptor for the team output: ") + std::strerror(errno)
                        : std::string("no name the checker can open for the team output's copy");
        return Taken::failed;
    }
    return copy(fd_, max_bytes, seconds, error);
}

TeamOutput::Taken TeamOutput::copy(int to, unsigned long long max_bytes, double seconds, std::string& error)
{
    double deadline = monotonic_now() + seconds;
    static char buffer[1 << 16];
    unsigned long long total = 0;
    for (;;) {
        double left = deadline - monotonic_now();
        pollfd p{0, POLLIN, 0};
        // The added millisecond rounds up: with 0.4 ms left, poll waits 1 ms instead of returning
        // at once.
        int ready = left <= 0 ? 0 : poll(&p, 1, static_cast<int>(left * 1000) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            error = "the team output did not end within the time limit";
            return Taken::failed;
        }
        ssize_t n = read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::string("cannot read the team output: ") + std::strerror(errno);
            return Taken::failed;
        }
        if (n == 0)
            return Taken::ready;
        total += static_cast<unsigned long long>(n);
        // Tested before writing: with a bound of 100000, two reads of 65536 make 131072, and the
        // second is never written.
        if (total > max_bytes)
            return Taken::too_large;
        if (!write_all(to, buffer, static_cast<std::size_t>(n))) {
            error = std::string("cannot keep the team output: ") + std::strerror(errno);
            return Taken::failed;
        }
    }
}

}  // namespace judge
