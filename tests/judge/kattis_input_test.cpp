// The team output on the Kattis validator's standard input: a regular file
// is read in place (a TMPDIR the bridge may not write into changes nothing),
// a pipe is copied within 128 MiB and the time limit, nothing is left in
// TMPDIR however the bridge ends, and the checker does not outlive it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bridge_fixture.h"

namespace {

const char* const stones_input = "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n";
const char* const stones_answer = "3\r\n1 2 3\r\n";
constexpr long bound = 128 << 20;

// The judge's kill, after a delay, of the bridge alone: timeout exits 124,
// or 137 after a SIGKILL.
const char* const killed_after = "exec timeout --foreground -s ";
bool timed_out(const BridgeResult& r) { return r.exit_code == 124 || r.exit_code == 137; }

class KattisInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!env_or("KIT_LAUNCHER", "").empty())
            GTEST_SKIP() << "POSIX pipes, signals and sandboxes";
        folder.put("case.in", stones_input);
        folder.put("team.out", stones_answer);
        feedback = folder.make_dir("feedback");
        tmp = folder.make_dir("tmp");
    }

    // call: the validator with its team output from `stdin_path`, run
    // through `shell` ("$0" "$@" the validator) when one is given.
    BridgeCall call(const std::string& stdin_path, const std::string& shell = "")
    {
        BridgeCall c = folder.call("stones_kattis", {"case.in", "case.in", "feedback/"});
        c.stdin_kind = Stdin::from_file;
        c.stdin_path = stdin_path;
        c.env.push_back({"TMPDIR", tmp});
        if (!shell.empty())
            c.argv.insert(c.argv.begin(), {"/bin/sh", "-c", shell});
        return c;
    }

    std::string team_message() const { return TempDir::read(fs::path(feedback) / "teammessage.txt"); }
    std::string jury_message() const { return TempDir::read(fs::path(feedback) / "judgemessage.txt"); }

    JudgingFolder folder{Mode::child};
    std::string feedback, tmp;
};

TEST_F(KattisInput, PipeWithinAndBeyondTheBound)
{
    struct Row {
        const char* shell;
        int exit_code;
        const char* team, *jury_part;
    } rows[] = {
        {"cat team.out | exec \"$0\" \"$@\"", 42, "Accepted\n", "stones_check: exit code 0"},
        {"head -c 134217728 /dev/zero | tr '\\0' ' ' | exec \"$0\" \"$@\"", 43,
         "Wrong answer: the value of the listed stones is not the best value\n", "stones_check: exit code 0"},
        {"head -c 134217729 /dev/zero | exec \"$0\" \"$@\"", 43,
         "Presentation error: the output is larger than 128 MiB\n", "larger than 128 MiB (the checker was not run)"},
        {"yes | exec \"$0\" \"$@\"", 43, "Presentation error: the output is larger than 128 MiB\n", "128 MiB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shell);
        BridgeResult r = run_bridge(call("/dev/null", row.shell));
        EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
        EXPECT_EQ(team_message(), row.team);
        EXPECT_NE(jury_message().find(row.jury_part), std::string::npos) << jury_message();
        EXPECT_TRUE(fs::is_empty(tmp)) << "the copy was left behind";
    }
}

// The copy's buffer is no burden on a 64 KiB stack (`ulimit -s 64`).
TEST_F(KattisInput, PipeUnderASmallStack)
{
    BridgeCall c = call("/dev/null", "cat team.out | exec \"$0\" \"$@\"");
    c.stack_bytes = small_stack_bytes;
    BridgeResult r = run_bridge(c);
    EXPECT_EQ(r.exit_code, 42) << r.err << "signal " << r.signal;
    EXPECT_EQ(team_message(), "Accepted\n");
}

TEST_F(KattisInput, RegularFileAboveTheBoundIsNotRead)
{
    std::string huge = folder.put("huge.out", "");
    ASSERT_EQ(truncate(huge.c_str(), bound + 1), 0);
    BridgeResult r = run_bridge(call(huge));
    EXPECT_EQ(r.exit_code, 43) << r.err;
    EXPECT_EQ(team_message(), "Presentation error: the output is larger than 128 MiB\n");
}

// As a user without privileges, whom a folder of mode 0555 keeps out.
TEST(KattisInPlace, ReadOnlyTmpdirChangesNothingForARegularFile)
{
    if (!env_or("KIT_LAUNCHER", "").empty())
        GTEST_SKIP() << "POSIX sandbox";
    JudgingFolder folder(Mode::one_process);
    folder.put("case.in", stones_input);
    std::string team = folder.put("team.out", stones_answer);
    folder.make_dir("feedback");
    std::string tmp = folder.make_dir("tmp");
    fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    BridgeCall c = folder.call("stones_kattis", {"case.in", "case.in", "feedback/"});
    c.stdin_kind = Stdin::from_file;
    c.stdin_path = team;
    c.env.push_back({"TMPDIR", tmp});
    BridgeResult r = run_bridge(c);
    ASSERT_NE(r.exit_code, fork_still_allowed);
    EXPECT_EQ(r.exit_code, 42) << r.err;
}

// A pipe whose writer never closes it: the time limit ends the copy, and
// the judge's signals end the bridge without a file left behind.
TEST_F(KattisInput, EndlessPipe)
{
    std::string fifo = (folder.path() / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // held open: the pipe never ends
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "3\r\n1 2", 6), 6);
    BridgeCall limited = call(fifo);
    limited.env.push_back({"KIT_CHECK_TIME_LIMIT", "0.2"});
    BridgeResult r = run_bridge(limited);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("did not end within the time limit"), std::string::npos) << r.err;
    for (const char* sig : {"TERM", "INT", "HUP", "KILL"}) {
        SCOPED_TRACE(sig);
        BridgeResult killed = run_bridge(call(fifo, std::string(killed_after) + sig + " 0.2 \"$0\" \"$@\""));
        EXPECT_TRUE(timed_out(killed)) << killed.exit_code << " " << killed.err;
        EXPECT_TRUE(fs::is_empty(tmp)) << "the copy was left behind";
    }
    close(writer);
}

// holding_open: whether any process holds `path` open (the checker reading
// the team output, here).
bool holding_open(const std::string& path)
{
    std::string real = fs::canonical(path).string();
    DIR* proc = opendir("/proc");
    bool found = false;
    while (dirent* e = proc ? readdir(proc) : nullptr) {
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator(std::string("/proc/") + e->d_name + "/fd", ec))
            if (fs::read_symlink(fd.path(), ec) == real)
                found = true;
    }
    if (proc)
        closedir(proc);
    return found;
}

// The judge kills the bridge while the checker reads a long output: the
// checker goes with it.
TEST_F(KattisInput, CheckerDiesWithTheBridge)
{
    std::string blanks = folder.put("blanks.out", std::string(bound - 1, ' '));
    BridgeResult r = run_bridge(call(blanks, std::string(killed_after) + "KILL 0.1 \"$0\" \"$@\""));
    EXPECT_TRUE(timed_out(r)) << "the run ended before the kill: " << r.exit_code << " " << r.err;
    EXPECT_FALSE(holding_open(blanks)) << "the checker outlived the bridge";
}

}  // namespace
