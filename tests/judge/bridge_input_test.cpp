// Faults of what the bridge itself is given: each is a judge error in that
// protocol's own channel, never a crash and never a contestant's verdict.
// And the time limit, which must hold whichever way the checker runs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bridge_fixture.h"

namespace {

const char* const stones_input = "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n";
const char* const stones_answer = "3\r\n1 2 3\r\n";

// expect_judge_error: the protocol's failure, and never one of its verdicts.
void expect_judge_error(const std::string& protocol, const BridgeResult& r)
{
    EXPECT_EQ(r.signal, 0);
    expect_clean_text("standard error", r.err);
    expect_clean_text("standard output", r.out);
    if (protocol == "testlib") {
        EXPECT_EQ(r.exit_code, 3) << r.err;
        EXPECT_EQ(r.err.rfind("FAIL ", 0), 0u) << r.err;
    } else if (protocol == "kattis") {
        EXPECT_TRUE(r.exit_code != 42 && r.exit_code != 43 && r.exit_code > 0) << r.exit_code << " " << r.err;
    } else if (protocol == "cms") {
        EXPECT_GT(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "") << "a score beside a failure";
    } else {
        EXPECT_EQ(r.exit_code, 6) << r.err;
    }
    EXPECT_GT(r.err.size(), 1u) << "no reason given";
}

struct Fault {
    const char* name;
    const char* protocol;
    std::vector<std::string> args;  // in a folder holding case.in, team.out, jury.ans, feedback/, a_dir/
    Stdin stdin_kind = Stdin::from_text;
    const char* time_limit = nullptr;
};

const Fault faults[] = {
    // testlib
    {"testlib_two_arguments", "testlib", {"case.in", "team.out"}},
    {"testlib_six_arguments", "testlib", {"case.in", "team.out", "jury.ans", "r", "-appes", "x"}},
    {"testlib_not_appes", "testlib", {"case.in", "team.out", "jury.ans", "result", "-xml"}},
    {"testlib_missing_input", "testlib", {"missing.in", "team.out", "jury.ans"}},
    {"testlib_input_is_directory", "testlib", {"a_dir", "team.out", "jury.ans"}},
    {"testlib_unwritable_result", "testlib", {"case.in", "team.out", "jury.ans", "no_dir/result", "-appes"}},
    {"testlib_name_not_utf8", "testlib", {"case\xff\x01.in", "team.out", "jury.ans"}},
    {"testlib_name_too_long", "testlib", {std::string(300, 'a'), "team.out", "jury.ans"}},
    {"testlib_output_name_too_long", "testlib", {"case.in", std::string(300, 'a'), "jury.ans"}},
    {"testlib_time_limit_text", "testlib", {"case.in", "team.out", "jury.ans"}, Stdin::empty, "ten"},
    {"testlib_time_limit_zero", "testlib", {"case.in", "team.out", "jury.ans"}, Stdin::empty, "0"},
    // kattis
    {"kattis_two_arguments", "kattis", {"case.in", "jury.ans"}},
    {"kattis_flags", "kattis", {"case.in", "jury.ans", "feedback/", "case_sensitive"}},
    {"kattis_missing_input", "kattis", {"missing.in", "jury.ans", "feedback/"}},
    {"kattis_missing_feedback_dir", "kattis", {"case.in", "jury.ans", "no_dir/"}},
    {"kattis_feedback_dir_is_file", "kattis", {"case.in", "jury.ans", "team.out"}},
    {"kattis_stdin_closed", "kattis", {"case.in", "jury.ans", "feedback/"}, Stdin::closed},
    {"kattis_time_limit_inf", "kattis", {"case.in", "jury.ans", "feedback/"}, Stdin::from_text, "inf"},
    {"kattis_input_broken", "kattis", {"short.in", "jury.ans", "feedback/"}},
    // cms
    {"cms_two_arguments", "cms", {"case.in", "jury.ans"}},
    {"cms_input_broken", "cms", {"short.in", "jury.ans", "team.out"}},
    {"cms_missing_input", "cms", {"missing.in", "jury.ans", "team.out"}},
    // ejudge
    {"ejudge_one_argument", "ejudge", {"case.in"}},
    {"ejudge_seven_arguments", "ejudge", {"case.in", "team.out", "jury.ans", "info", "tgz", "work", "x"}},
    {"ejudge_missing_input", "ejudge", {"missing.in", "team.out"}},
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class BridgeInput : public ::testing::TestWithParam<Fault> {};

TEST_P(BridgeInput, IsJudgeError)
{
    const Fault& f = GetParam();
    JudgingFolder folder(Mode::child);
    folder.put("case.in", stones_input);
    folder.put("team.out", stones_answer);
    folder.put("jury.ans", "");
    folder.put("short.in", "3\r\n0 2 10\r\n3 2 10\r\n2 0");
    folder.make_dir("feedback");
    folder.make_dir("a_dir");
    std::string tmp = folder.make_dir("tmp");
    BridgeCall call = folder.call(std::string("stones_") + f.protocol, f.args);
    call.stdin_kind = f.stdin_kind;
    call.stdin_text = stones_answer;
    call.env.push_back({"TMPDIR", tmp});
    if (f.time_limit != nullptr)
        call.env.push_back({"KIT_CHECK_TIME_LIMIT", f.time_limit});
    expect_judge_error(f.protocol, run_bridge(call));
    if (env_or("KIT_LAUNCHER", "").empty()) {  // a launcher keeps files of its own there
        EXPECT_TRUE(fs::is_empty(tmp)) << "a temporary file was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BridgeInput, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Closed standard descriptors ----

// The checker's output has a place of its own whichever standard
// descriptors the bridge was given; only a score with nowhere to go fails.
class ClosedStreams : public ::testing::TestWithParam<Mode> {};

TEST_P(ClosedStreams, LeaveTheVerdictAlone)
{
    JudgingFolder folder(GetParam());
    folder.put("case.in", stones_input);
    folder.put("good.out", stones_answer);
    folder.put("bad.out", "2\r\n1 2\r\n");
    for (auto [answer, code] : {std::pair{"good.out", 0}, std::pair{"bad.out", 1}}) {
        BridgeCall call = folder.call("stones_testlib", {"case.in", answer, "case.in"});
        call.stdin_kind = Stdin::closed;
        call.stdout_closed = true;
        BridgeResult r = run_bridge(call);
        EXPECT_EQ(r.exit_code, code) << answer << ": " << r.err;
    }
    BridgeCall cms = folder.call("stones_cms", {"case.in", "case.in", "good.out"});
    cms.stdout_closed = true;
    expect_judge_error("cms", run_bridge(cms));
}

INSTANTIATE_TEST_SUITE_P(Modes, ClosedStreams, ::testing::Values(Mode::child, Mode::in_process),
                         [](const auto& info) { return mode_name(info.param); });

// An ignored SIGCHLD inherited from the judge's launcher: the checker's exit
// codes still reach the verdict (1 and 106 here; a lost status reads as 0).
TEST(InheritedSignals, IgnoredSigchldLeavesTheVerdictAlone)
{
    JudgingFolder folder(Mode::child);
    folder.put("case.in", stones_input);
    folder.put("good.out", stones_answer);
    folder.put("malformed.out", "3\r\n1 x\r\n");
    folder.put("segments.in", "2\r\n0 0 1 1\r\n5 5 6 6\r\n");
    folder.put("one.out", "1\r\n0 0\r\n");
    struct Row {
        const char* program;
        std::vector<std::string> args;
        int code;
    } rows[] = {
        {"stones_testlib", {"case.in", "good.out", "case.in"}, 0},
        {"stones_testlib", {"case.in", "malformed.out", "case.in"}, 2},
        {"components_testlib", {"segments.in", "one.out", "segments.in"}, 1},
    };
    for (const Row& row : rows) {
        BridgeCall call = folder.call(row.program, row.args);
        call.sigchld_ignored = true;
        BridgeResult r = run_bridge(call);
        EXPECT_EQ(r.exit_code, row.code) << row.program << " " << row.args[1] << ": " << r.err;
    }
}

// A feedback folder the validator may not write into, run as a user
// without privileges (root writes anywhere).
TEST(KattisFeedback, UnwritableFolderIsJudgeError)
{
    JudgingFolder folder(Mode::one_process);
    folder.put("case.in", stones_input);
    std::string feedback = folder.make_dir("feedback");
    fs::permissions(feedback, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    BridgeCall call = folder.call("stones_kattis", {"case.in", "case.in", "feedback/"});
    call.stdin_kind = Stdin::from_text;
    call.stdin_text = stones_answer;
    BridgeResult r = run_bridge(call);
    ASSERT_NE(r.exit_code, fork_still_allowed);
    expect_judge_error("kattis", r);
    EXPECT_TRUE(fs::is_empty(feedback));
}

// The team's file cannot be written (a folder stands in its place) after the
// jury's was: the jury's file must not keep the verdict the exit takes back.
TEST(KattisFeedback, HalfWrittenFeedbackKeepsNoVerdict)
{
    JudgingFolder folder(Mode::child);
    folder.put("case.in", stones_input);
    std::string feedback = folder.make_dir("feedback");
    folder.make_dir("feedback/teammessage.txt");
    BridgeCall call = folder.call("stones_kattis", {"case.in", "case.in", "feedback/"});
    call.stdin_kind = Stdin::from_text;
    call.stdin_text = stones_answer;
    BridgeResult r = run_bridge(call);
    expect_judge_error("kattis", r);
    std::string jury = TempDir::read((fs::path(feedback) / "judgemessage.txt").string());
    EXPECT_EQ(jury.rfind("judge_error: ", 0), 0u) << jury;
}

// ---- The time limit ----

// many_stones: an input whose check cannot end within a millisecond, however
// fast the optimum: 8 MB of blanks stand before N, and the checker reads its
// input 256 bytes at a time.
std::string many_stones()
{
    std::mt19937 random(7);
    std::string text(8 << 20, ' ');
    text += "1000\r\n";
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(random() % 100000) + " " + std::to_string(random() % 1000) + " " +
                std::to_string(random() % 100) + "\r\n";
    return text;
}

class TimeLimit : public ::testing::TestWithParam<Mode> {};

TEST_P(TimeLimit, EndsTheRunAsJudgeError)
{
    JudgingFolder folder(GetParam());
    folder.put("case.in", many_stones());
    folder.put("team.out", "0\r\n");
    for (const char* protocol : {"testlib", "kattis", "cms", "ejudge"}) {
        SCOPED_TRACE(protocol);
        std::string p = protocol;
        std::vector<std::string> args = p == "kattis" ? std::vector<std::string>{"case.in", "case.in", "feedback"}
                                      : p == "cms"    ? std::vector<std::string>{"case.in", "case.in", "team.out"}
                                                      : std::vector<std::string>{"case.in", "team.out", "case.in"};
        folder.make_dir("feedback");
        BridgeCall call = folder.call("stones_" + p, args);
        call.stdin_kind = Stdin::from_text;
        call.stdin_text = "0\r\n";
        // Without the limit the same run is a verdict: the limit made the difference.
        BridgeResult unlimited = run_bridge(call);
        EXPECT_NE(unlimited.exit_code, p == "testlib" ? 3 : p == "kattis" ? 1 : p == "cms" ? 1 : 6);
        call.env.push_back({"KIT_CHECK_TIME_LIMIT", "0.001"});
        BridgeResult r = run_bridge(call);
        ASSERT_NE(r.exit_code, fork_still_allowed);
        expect_judge_error(p, r);
        // A launcher that blocked SIGALRM, on which the in-process run's limit rests.
        call.sigalrm_blocked = true;
        expect_judge_error(p, run_bridge(call));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeLimit, ::testing::Values(Mode::child, Mode::in_process, Mode::one_process),
                         [](const auto& info) { return mode_name(info.param); });

}  // namespace
