// The probe in surroundings a judge may set: an address-space limit, and
// standard error kept apart from standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../support/report.h"
#include "../support/temp_dir.h"

namespace {

struct ProbeRun {
    std::string out, err;
    int exit_code = -1;  // -1 when a signal ended it
};

// run_probe runs the probe with `args`, its standard output and error in
// files of their own; `prepare` runs in the child just before the program.
ProbeRun run_probe(std::vector<std::string> args, void (*prepare)() = [] {})
{
    TempDir dir;
    std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
    args.insert(args.begin(), PROBE_PATH);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        prepare();
        execv(PROBE_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ProbeRun r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = TempDir::read(out);
    r.err = TempDir::read(err);
    return r;
}

// As judges' sandboxes set it (ulimit -v 30000): too little room for the
// stack's own 32 MiB mapping. The stack limit is the usual 8 MiB, which the
// program may raise.
void limit_address_space()
{
    rlimit stack;
    getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = 8 << 20;
    setrlimit(RLIMIT_STACK, &stack);
    rlimit space{30000 << 10, 30000 << 10};
    setrlimit(RLIMIT_AS, &space);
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
        ProbeRun r = run_probe({row.scenario}, limit_address_space);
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
    ProbeRun r = run_probe({"stack-use", "16384"}, limit_address_space);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "returned\r\n");
}

TEST(Probe, StandardErrorGetsItsOwnStatements)
{
    ProbeRun r = run_probe({"std-error"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "to error\r\n   42");
    EXPECT_EQ(r.out, "to output\r\n");
}

}  // namespace
