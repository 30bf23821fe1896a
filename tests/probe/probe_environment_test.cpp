// The probe in surroundings a judge may set: an address-space limit, and
// standard error kept apart from standard output.
#include <gtest/gtest.h>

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

TEST(Probe, StandardErrorGetsItsOwnStatements)
{
    ChildResult r = run_probe({"std-error"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "to error\r\n   42");
    EXPECT_EQ(r.out, "to output\r\n");
}

}  // namespace
