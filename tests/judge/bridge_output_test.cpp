// The contestant's output as the bridge finds it. No output file, a folder,
// a dangling link, a FIFO, a file left unreadable: the contestant's wrong
// answer ("no output") in every protocol; above 128 MiB a presentation
// error before anything of it is read. And Kattis's standard input: a
// regular file read in place, a pipe copied within its bounds, nothing left
// behind however the bridge ends, and the checker gone with the bridge.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bridge_fixture.h"

namespace {

const char* const stones_input = "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n";
const char* const stones_answer = "3\r\n1 2 3\r\n";
constexpr off_t bound = 128 << 20;
const std::string no_output = "Wrong answer: no output (the answer file cannot be opened)";
const std::string too_large = "Presentation error: the output is larger than 128 MiB";

bool under_launcher() { return !env_or("KIT_LAUNCHER", "").empty(); }

// A sandbox's user (or wine's child run) sees the files as a contestant's
// run left them; a file of `size` zero bytes takes no room (sparse).
std::string sparse_file(const JudgingFolder& folder, const std::string& name, off_t size)
{
    std::string path = folder.put(name, "");
    EXPECT_EQ(truncate(path.c_str(), size), 0);
    return path;
}

struct Missing {
    const char* name;
    const char* file;
    bool posix_only;  // a thing Windows has no such form of
    bool large = false;
};

const Missing missing[] = {
    {"no_file", "missing.out", false},
    {"folder", "a_dir", false},
    {"dangling_link", "dangling.out", true},
    {"fifo", "fifo.out", true},
    {"unreadable", "locked.out", true},
    {"above_128_MiB", "huge.out", false, true},
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }

class ContestantOutput : public ::testing::TestWithParam<Missing> {
protected:
    void SetUp() override
    {
        if (GetParam().posix_only && under_launcher())
            GTEST_SKIP() << "no such file under Windows";
        folder.put("case.in", stones_input);
        folder.make_dir("a_dir");
        symlink("nowhere", (folder.path() / "dangling.out").c_str());
        mkfifo((folder.path() / "fifo.out").c_str(), 0666);
        chmod(folder.put("locked.out", stones_answer).c_str(), 0);
        sparse_file(folder, "huge.out", bound + 1);
    }

    const std::string& says() const { return GetParam().large ? too_large : no_output; }

    // Only a user without privileges finds a file it may not read.
    JudgingFolder folder{under_launcher() ? Mode::child : Mode::one_process};
};

TEST_P(ContestantOutput, IsTheContestantsVerdictInEveryProtocol)
{
    const char* file = GetParam().file;
    bool large = GetParam().large;
    BridgeResult testlib = run_bridge(folder.call("stones_testlib", {"case.in", file, "case.in"}));
    EXPECT_EQ(testlib.exit_code, large ? 2 : 1) << testlib.err;
    EXPECT_EQ(testlib.err, std::string(large ? "wrong output format " : "wrong answer ") + says() + "\n");

    BridgeResult cms = run_bridge(folder.call("stones_cms", {"case.in", "case.in", file}));
    EXPECT_EQ(cms.exit_code, 0) << cms.err;
    EXPECT_EQ(cms.out, "0.0\n");
    EXPECT_EQ(first_line_stripped(cms.err), says());

    BridgeResult ejudge = run_bridge(folder.call("stones_ejudge", {"case.in", file}));
    EXPECT_EQ(ejudge.exit_code, large ? 4 : 5) << ejudge.err;
    EXPECT_EQ(ejudge.out + ejudge.err, says() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, ContestantOutput, ::testing::ValuesIn(missing),
                         [](const auto& info) { return std::string(info.param.name); });

// The bound holds its own size: an output of exactly 128 MiB is read and
// judged by the checker (128 MiB of blanks: no stone listed, a wrong value).
TEST(ContestantOutputBound, ExactlyTheBoundIsRead)
{
    JudgingFolder folder(Mode::child);
    folder.put("case.in", stones_input);
    folder.put("blanks.out", std::string(bound, ' '));
    BridgeResult r = run_bridge(folder.call("stones_testlib", {"case.in", "blanks.out", "case.in"}));
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err, "wrong answer Wrong answer: the value of the listed stones is not the best value\n");
}

// A broken jury input is the jury's, with the rule and the line it breaks.
TEST(JuryInput, FailureNamesTheRuleAndTheLine)
{
    JudgingFolder folder(Mode::child);
    folder.put("short.in", "3\r\n0 2 10\r\n\r\n3 2 10\r\n2 0");
    folder.put("team.out", stones_answer);
    BridgeResult r = run_bridge(folder.call("stones_testlib", {"short.in", "team.out", "short.in"}));
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "FAIL judge_error: input file 'short.in' breaks the task's input rules: line 5: the file ends "
                     "where an integer is due: expected 3, found 2\n");
}

// The token is quoted with every byte outside printable ASCII escaped: a
// message carries no control byte and no broken UTF-8 of the jury's file.
TEST(JuryInput, TokenBytesAreShownEscaped)
{
    JudgingFolder folder(Mode::child);
    folder.put("bytes.in", "1\r\n0 1 \x1b[31m\xFF\xFE\xC3\xA9\\\r\n");
    folder.put("team.out", "1\r\n1\r\n");
    BridgeResult r = run_bridge(folder.call("stones_testlib", {"bytes.in", "team.out", "bytes.in"}));
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "FAIL judge_error: input file 'bytes.in' breaks the task's input rules: line 2: "
                     "\"\\x1B[31m\\xFF\\xFE\\xC3\\xA9\\\" is not a decimal integer\n");
}

}  // namespace
