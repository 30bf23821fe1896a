// The probe in surroundings a judge may set: an address-space limit, fault
// signals blocked, a file-size limit, and standard error kept apart from
// standard output.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "../support/child.h"
#include "../support/report.h"

namespace {

// run_probe runs the probe with `args`, its standard output and error in
// files of their own. limited: as judges' sandboxes set it (ulimit -v
// 30000), too little room for the stack's own 32 MiB mapping, with the
// usual 8 MiB stack limit, which the program may raise.
ChildResult run_probe(const std::vector<std::string>& args, bool limited = false)
{
    std::vector<std::string> argv{PROBE_PATH};
    if (limited)
        argv = {"/bin/sh", "-c", "ulimit -S -s 8192 && ulimit -v 30000 && exec \"$0\" \"$@\"", PROBE_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_child(argv, ".", nullptr, Output::file, true);
}

TEST(ProbeUnderAddressSpaceLimit, StackOverflowIs202WithEveryFrame)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs far more address space";
#endif
    struct Row {
        const char* scenario;
        int number;
        size_t frames;  // 0: some
    };
    const Row rows[] = {{"stack", 202, 257}, {"deep", 201, 257}, {"big-frame", 202, 0}};
    for (const auto& row : rows) {
        ChildResult r = run_probe({row.scenario}, true);
        EXPECT_EQ(r.exit_code, row.number) << row.scenario;
        Report report = find_report(r.out);
        ASSERT_TRUE(report.well_formed) << row.scenario << ": " << r.out;
        EXPECT_EQ(report.number, row.number) << row.scenario;
        if (row.frames != 0) {
            EXPECT_EQ(report.frames.size(), row.frames) << row.scenario;
        }
    }
}

TEST(ProbeUnderAddressSpaceLimit, StackGrowsBeyondTheUsualLimit)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs far more address space";
#endif
    // 16 MiB of frames: twice the stack limit the program was started with.
    ChildResult r = run_probe({"stack-use", "16384"}, true);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "returned\r\n");
}

// A supervisor that reads signals through signalfd hands its children down
// with them blocked; a blocked fault signal would kill without a report.
TEST(ProbeUnderBlockedSignals, FaultsStillStopWithTheirReport)
{
    const struct {
        const char* scenario;
        int signal, number;
    } rows[] = {{"int-divide", SIGFPE, 200}, {"segv", SIGSEGV, 216}};
    for (const auto& row : rows) {
        sigset_t blocked, old;
        sigemptyset(&blocked);
        sigaddset(&blocked, row.signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &old);
        ChildResult r = run_probe({row.scenario});  // the child inherits the mask
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        EXPECT_EQ(r.signal, 0) << row.scenario;
        EXPECT_EQ(r.exit_code, row.number) << row.scenario;
        EXPECT_EQ(find_report(r.out).number, row.number) << row.scenario << ": " << r.out;
    }
}

// Under a file-size limit a write past it is refused (error 101), as a
// write to a closed pipe is, instead of SIGXFSZ killing the process.
TEST(ProbeUnderFileSizeLimit, WritePastItIsARefusedWrite)
{
    ChildResult r = run_child({"/bin/sh", "-c", "ulimit -f 0 && exec \"$0\" std-error", PROBE_PATH}, ".", nullptr,
                              Output::file, true);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 101);
    EXPECT_EQ(r.out, "");
}

TEST(Probe, StandardErrorGetsItsOwnStatements)
{
    ChildResult r = run_probe({"std-error"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "to error\r\n   42");
    EXPECT_EQ(r.out, "to output\r\n");
}

}  // namespace
