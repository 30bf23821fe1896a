// Stops, faults and the report, seen from outside: the probe program runs
// as a child and its output bytes and exit code are checked.
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <string>
#include <vector>

#include "../support/child.h"
#include "../support/report.h"

namespace {

ChildResult probe(std::vector<std::string> args, Output output = Output::file)
{
    TempDir dir;
    dir.write("malformed", "12x\r\n");
    args.insert(args.begin(), PROBE_PATH);
    return run_child(args, dir.path().string(), nullptr, output);
}

TEST(Probe, NormalEndAndHalt)
{
    auto r = probe({"return"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "body ran\r\n");

    r = probe({"halt"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "before halt\r\n");

    r = probe({"cut-statement"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "") << "an unfinished statement is not written at a stop";
}

TEST(Probe, CheckedReadReportsTheCallChain)
{
    auto r = probe({"read", "malformed"});
    EXPECT_EQ(r.exit_code, 106);
    Report report = find_report(r.out);
    ASSERT_TRUE(report.well_formed) << r.out;
    EXPECT_EQ(report.number, 106);
    EXPECT_EQ(report.begin, 0u);
    EXPECT_EQ(report.end, r.out.size());
    // Out of read_checked into main_body, out of main_body into the library.
    EXPECT_EQ(report.frames.size(), 2u) << r.out;
    EXPECT_NE(report.frames[0], report.frames[1]);

    r = probe({"read", "no_such_dir/file"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(find_report(r.out).number, 3);
}

struct Stop {
    const char* scenario;
    int number;
};

const Stop fault_stops[] = {
    {"int-divide", 200},     {"int-overflow-divide", 200}, {"double-divide", 200},
    {"double-overflow", 205}, {"double-invalid", 207},      {"double-sqrt", 207},
    {"extended-divide", 200}, {"extended-overflow", 205},   {"extended-invalid", 207},
    {"segv", 216},           {"stack", 202},               {"illegal", 217},
    {"deep", 201},
    // a call through a null pointer faults at address 0, and still reports
    {"null-call", 216},
    // a bad address, not a privileged instruction, behind a protection fault
    {"non-canonical", 216},  {"non-canonical-call", 216},
    {"privileged", 217},     {"privileged-register", 217}, {"single-step", 217},
    // denormal operands and underflows, with their exceptions unmasked
    {"extended-denormal", 216}, {"double-denormal", 216},
    {"extended-underflow", 206}, {"double-underflow-trap", 206},
    // frames larger than the guard below the stack
    {"big-frame", 202},
};

TEST(Probe, FaultsBecomeRunTimeErrors)
{
    for (const auto& s : fault_stops) {
        auto r = probe({s.scenario});
        EXPECT_EQ(r.signal, 0) << s.scenario;
        EXPECT_EQ(r.exit_code, s.number) << s.scenario;
        Report report = find_report(r.out);
        EXPECT_TRUE(report.well_formed) << s.scenario << ": " << r.out;
        EXPECT_EQ(report.number, s.number) << s.scenario;
        EXPECT_EQ(report.end, r.out.size()) << s.scenario;
    }
}

TEST(Probe, NullCallReportsAddressZero)
{
    auto r = probe({"null-call"});
    Report report = find_report(r.out);
    ASSERT_TRUE(report.well_formed) << r.out;
    EXPECT_EQ(report.address, "00000000");
}

TEST(Probe, BreakpointIsLeftToTheOs)
{
    // Not a handled exception: the OS ends the process, no report.
    auto r = probe({"breakpoint"});
    EXPECT_EQ(r.signal, SIGTRAP);
    EXPECT_EQ(r.out, "");
}

TEST(Probe, TheStackHolds32MiB)
{
    // 24 MiB of frames: three times what a process gets by default here.
    auto r = probe({"stack-24mib"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "returned\r\n");
}

TEST(Probe, UnderflowIsMasked)
{
    auto r = probe({"double-underflow"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "zero\r\n");
}

TEST(Probe, FrameLinesToAFileStopAt257)
{
    auto r = probe({"deep"});
    Report report = find_report(r.out);
    ASSERT_TRUE(report.well_formed);
    EXPECT_EQ(report.frames.size(), 257u);
}

TEST(Probe, FrameLinesToAConsoleStopAt9)
{
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(slave, 1);
        execl(PROBE_PATH, PROBE_PATH, "deep", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(slave);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    EXPECT_EQ(WEXITSTATUS(status), 201);
    // The terminal turns each LF into CR LF on the way out.
    std::string bytes;
    for (size_t i = 0; i < out.size(); ++i)
        if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\r'))
            bytes += out[i];
    Report report = find_report(bytes);
    ASSERT_TRUE(report.well_formed) << bytes;
    EXPECT_EQ(report.frames.size(), 9u);
}

TEST(Probe, NumberAbove255KeepsItsReportAndNeverReadsAsSuccess)
{
    auto r = probe({"error-256"});
    EXPECT_EQ(find_report(r.out).number, 256);
    EXPECT_EQ(r.exit_code, 255);
}

TEST(Probe, StopWhileAnErrorIsPendingPrintsNothing)
{
    auto r = probe({"pending-then-stop"});
    EXPECT_EQ(r.exit_code, 201);
    EXPECT_EQ(r.out, "");
}

TEST(Probe, RefusedOutputIs101NotASignal)
{
    for (Output output : {Output::refused, Output::full}) {
        auto r = probe({"closed-output"}, output);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exit_code, 101);
    }
}

TEST(Probe, FloatingPointUnitIsSetAtStart)
{
    // x87: 64-bit precision, nearest, only invalid, zero-divide and overflow
    // unmasked; SSE: the same three unmasked.
    EXPECT_EQ(probe({"fpu"}).out, "1332 1900\r\n");
}

TEST(Probe, ArgumentsAreCutAndBounded)
{
    std::string long_arg(300, 'a');
    auto r = probe({"args", "two words", "", long_arg});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "4\r\n-1=0:\r\n0=" + std::to_string(std::string(PROBE_PATH).size()) +
                         ":\r\n1=4:args\r\n2=9:two words\r\n3=0:\r\n4=255:" + std::string(255, 'a') +
                         "\r\n5=0:\r\n");

    r = probe({"program"});
    EXPECT_EQ(r.out, std::string(PROBE_PATH) + "\r\n") << "arg(0) is the program's own file";
}

}  // namespace
