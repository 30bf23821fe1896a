// The team's output that Kattis passes on standard input, as a file the
// checker can open by name.
//
// Contracts:
// - A regular file on standard input is read in place, not copied (Linux:
//   its name is /proc/self/fd/N, a copy of the descriptor that the checker
//   reopens from the start).
// - Anything else (a pipe) is copied, at most max_bytes + 1 bytes and
//   within `seconds`, into a private file (private_file.h). On Linux the
//   copy is unlinked as soon as it is made and named through /proc as
//   above, so no end of the bridge, SIGKILL included, leaves it behind;
//   where that cannot be (Windows, no /proc), it is removed when the object
//   ends and, on POSIX, on SIGTERM, SIGINT and SIGHUP.
// - take_standard_input never throws: `failed` with the reason in error
//   (standard input closed, unreadable, never ending, no room for the
//   copy); `too_large` when more than max_bytes came, before the checker
//   has read any of it.
#pragma once
#include <string>

namespace judge {

class TeamOutput {
public:
    enum class Taken { ready, too_large, failed };

    TeamOutput() = default;
    ~TeamOutput();
    TeamOutput(const TeamOutput&) = delete;
    TeamOutput& operator=(const TeamOutput&) = delete;

    Taken take_standard_input(unsigned long long max_bytes, double seconds, std::string& error);
    const std::string& path() const { return path_; }

private:
    Taken copy(int to, unsigned long long max_bytes, double seconds, std::string& error);

    std::string path_;   // for the checker
    std::string named_;  // a copy's name still in the folder, removed at the end
    int fd_ = -1;        // the descriptor behind path_, kept open for the run
};

}  // namespace judge
