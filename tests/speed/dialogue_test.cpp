// The speed test's console dialogue, seen from outside: the built program
// runs as a child on real files, pipes and a pseudo-terminal.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/child.h"
#include "../support/report.h"
#include "../support/temp_dir.h"

namespace {

const std::string first_line = "2.6 GHz Pentiumil t\x94\x94tab see programm 1 sekundi\r\n";
const std::string testing = "Testin... ";
const std::string time_prefix = first_line + testing + "valmis\r\nSellel arvutil t\x94\x94tab see programm ";
const std::string prompt = "L\xE4petamiseks vajutage ENTER...";
const std::string time_suffix = " sekundit\r\n" + prompt;

// dialogue_time: the time shown when `out` is exactly the whole dialogue,
// "" otherwise.
std::string dialogue_time(const std::string& out)
{
    if (out.size() < time_prefix.size() + time_suffix.size() || out.compare(0, time_prefix.size(), time_prefix) != 0
        || out.compare(out.size() - time_suffix.size(), time_suffix.size(), time_suffix) != 0)
        return "";
    std::string time = out.substr(time_prefix.size(), out.size() - time_prefix.size() - time_suffix.size());
    static const std::regex real("-?[0-9]+\\.[0-9][0-9]");
    return std::regex_match(time, real) ? time : "";
}

// start runs speed_test with the given standard input and output; a child
// at the lowest priority lets the test read each write as it arrives.
pid_t start(int in, int out, bool low_priority = false)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (low_priority)
            setpriority(PRIO_PROCESS, 0, 19);
        dup2(in, 0);
        dup2(out, 1);
        execl(SPEED_TEST_PATH, SPEED_TEST_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int exit_code(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool still_running(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// read_until appends what the pipe delivers to `got` until `stop` says so or
// the pipe ends. Returns the number of reads made.
template <typename Stop>
int read_until(int fd, std::string& got, Stop stop)
{
    int reads = 0;
    char buffer[4096];
    while (!stop(got)) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        ++reads;
        got.append(buffer, static_cast<size_t>(n));
    }
    return reads;
}

bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whatever waits on standard input, the final read returns at once at its
// end or after the first line, and the program ends normally.
TEST(Dialogue, FourLinesThenTheEnd)
{
    const std::string* none = nullptr;
    const std::string inputs[] = {"", "\r\n", "\n", "a line\r\nand another\r\n", "no line end"};
    TempDir dir;
    auto r = run_child({SPEED_TEST_PATH}, dir.path().string(), none);
    EXPECT_EQ(r.exit_code, 0) << "standard input on /dev/null";
    EXPECT_NE(dialogue_time(r.out), "") << r.out;
    for (const auto& input : inputs) {
        r = run_child({SPEED_TEST_PATH}, dir.path().string(), &input);
        EXPECT_EQ(r.exit_code, 0) << input;
        EXPECT_NE(dialogue_time(r.out), "") << input << ":\n" << r.out;
    }
}

// "Testin... " is written out on its own before the workload, and "valmis"
// only after it; on a console the prompt stays until the user ends a line.
TEST(Dialogue, ShowsEachStatementAndWaitsForEnter)
{
    int console, terminal, out[2];
    ASSERT_EQ(openpty(&console, &terminal, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(fcntl(console, F_SETFD, FD_CLOEXEC), 0);
    ASSERT_EQ(fcntl(terminal, F_SETFD, FD_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    pid_t pid = start(terminal, out[1], true);
    ASSERT_GT(pid, 0);
    close(terminal);
    close(out[1]);

    std::string got;
    read_until(out[0], got, [](const std::string& s) {
        return ends_with(s, testing) || s.find("valmis") != std::string::npos;
    });
    EXPECT_EQ(got, first_line + testing) << "the workload runs after the flush";
    EXPECT_TRUE(still_running(pid));

    read_until(out[0], got, [](const std::string& s) { return ends_with(s, prompt); });
    EXPECT_NE(dialogue_time(got), "") << got;
    pollfd ready{out[0], POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, 300), 0) << "nothing more before Enter";
    EXPECT_TRUE(still_running(pid));

    ASSERT_EQ(write(console, "\r", 1), 1);
    std::string rest;
    read_until(out[0], rest, [](const std::string&) { return false; });
    EXPECT_EQ(rest, "");
    EXPECT_EQ(exit_code(pid), 0);
    close(console);
    close(out[0]);
}

// A refused write stops at the first line with the write-out's error 101;
// the report, refused as well, is lost.
TEST(Dialogue, AFailedWriteStops)
{
    int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    ASSERT_GE(full, 0);
    EXPECT_EQ(exit_code(start(in, full)), 101);
    close(in);
    close(full);
}

// A failed read of standard input (here a folder) stops after the prompt
// with the mapped error number.
TEST(Dialogue, AFailedReadStops)
{
    TempDir dir;
    std::string out_path = (dir.path() / "out").string();
    int in = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    EXPECT_EQ(exit_code(start(in, out)), 5);
    close(in);
    close(out);

    std::string got = TempDir::read(out_path);
    Report report = find_report(got);
    ASSERT_TRUE(report.well_formed) << got;
    EXPECT_EQ(report.number, 5);
    EXPECT_EQ(report.end, got.size());
    EXPECT_NE(dialogue_time(got.substr(0, report.begin)), "") << got;
}

}  // namespace
