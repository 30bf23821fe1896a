// Every bridge executable end to end: each run of the table below through
// each protocol's front end, with the checker run as a child, forced into
// the bridge's own process, and in a sandbox that refuses a second process.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>

#include "bridge_fixture.h"

namespace {

enum class Verdict { accepted, wrong, presentation, judge_error };

struct Row {
    const char* name;
    const char* task;
    const char* input;
    const char* answer;  // the contestant's output
    Verdict verdict;
};

const char* const stones_input = "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n";
const char* const segments_input = "7\r\n0 0 4 4\r\n0 4 4 0\r\n4 0 8 0\r\n6 0 6 3\r\n10 0 14 0\r\n12 0 16 0\r\n"
                                   "20 20 20 20\r\n";

const Row rows[] = {
    // stones
    {"stones_best_chain", "stones", stones_input, "3\r\n1 2 3\r\n", Verdict::accepted},
    {"stones_out_of_order", "stones", stones_input, "3\r\n3 1 2\r\n", Verdict::accepted},
    {"stones_missing_inner", "stones", stones_input, "2\r\n1 2\r\n", Verdict::wrong},
    {"stones_out_of_range", "stones", stones_input, "1\r\n4\r\n", Verdict::wrong},
    {"stones_repeated", "stones", stones_input, "3\r\n2 1 2\r\n", Verdict::wrong},
    {"stones_malformed_answer", "stones", stones_input, "2\r\n1 x\r\n", Verdict::presentation},
    {"stones_broken_input", "stones", "3\r\n0 2 ten\r\n", "3\r\n1 2 3\r\n", Verdict::judge_error},
    {"stones_short_input", "stones", "3\r\n0 2 10\r\n", "3\r\n1 2 3\r\n", Verdict::judge_error},
    // components
    {"components_accepted", "components", segments_input, "3\r\n16 0\r\n20 20\r\n6 3\r\n", Verdict::accepted},
    {"components_repeated", "components", segments_input, "3\r\n0 0\r\n8 0\r\n20 20\r\n", Verdict::wrong},
    {"components_count", "components", segments_input, "0\r\n", Verdict::wrong},
    {"components_malformed_answer", "components", segments_input, "3\r\n0 zero\r\n", Verdict::presentation},
    {"components_broken_input", "components", "2\r\n0 0 4 x\r\n", "1\r\n0 0\r\n", Verdict::judge_error},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Fronts : public ::testing::TestWithParam<std::tuple<Row, Mode>> {
protected:
    const Row& row() const { return std::get<0>(GetParam()); }
    Mode mode() const { return std::get<1>(GetParam()); }
    std::string program(const char* protocol) const { return std::string(row().task) + "_" + protocol; }

    // A result only counts once the sandbox proved it refuses a second process.
    BridgeResult start(const BridgeCall& call) const
    {
        BridgeResult r = run_bridge(call);
        if (r.exit_code == fork_still_allowed)
            ADD_FAILURE() << "the one-process sandbox still allowed a fork";
        expect_clean_text("standard error", r.err);
        expect_clean_text("standard output", r.out);
        return r;
    }

    JudgingFolder folder{mode()};
    std::string input = folder.put("case.in", row().input);
    std::string output = folder.put("team.out", row().answer);
    std::string jury = folder.put("jury.ans", "");  // of no use to these checkers: any file will do
};

// How each verdict shows in each protocol.
struct Shown {
    int testlib_exit;
    const char* testlib_prefix;
    const char* testlib_outcome;
    int kattis_exit;
    int ejudge_exit;
};

const Shown& shown(Verdict v)
{
    static const Shown table[] = {
        {0, "ok", "accepted", 42, 0},
        {1, "wrong answer", "wrong-answer", 43, 5},
        {2, "wrong output format", "presentation-error", 43, 4},
        {3, "FAIL", "fail", 1, 6},
    };
    return table[static_cast<int>(v)];
}

TEST_P(Fronts, TestlibExitCodeAndMessage)
{
    BridgeResult r = start(folder.call(program("testlib"), {"case.in", "team.out", "jury.ans"}));
    EXPECT_EQ(r.exit_code, shown(row().verdict).testlib_exit) << r.err;
    EXPECT_EQ(r.err.rfind(shown(row().verdict).testlib_prefix, 0), 0u) << r.err;
}

TEST_P(Fronts, TestlibAppesResultFile)
{
    BridgeResult r = start(folder.call(program("testlib"), {"case.in", "team.out", "jury.ans", "result.xml", "-appes"}));
    std::string xml = TempDir::read(folder.path() / "result.xml");
    const char* outcome = shown(row().verdict).testlib_outcome;
    std::regex shape(std::string("<\\?xml version=\"1.0\" encoding=\"utf-8\"\\?>\n<result outcome=\"") + outcome +
                     "\">[^<>]*</result>\n");
    EXPECT_TRUE(std::regex_match(xml, shape)) << xml;
    expect_clean_text("result file", xml);
    EXPECT_EQ(r.exit_code, shown(row().verdict).testlib_exit);
}

TEST_P(Fronts, KattisExitCodeAndFeedback)
{
    std::string feedback = folder.make_dir("feedback");
    std::string tmp = folder.make_dir("tmp");
    BridgeCall call = folder.call(program("kattis"), {"case.in", "jury.ans", "feedback/"});
    call.stdin_kind = Stdin::from_text;
    call.stdin_text = row().answer;
    call.env.push_back({"TMPDIR", tmp});
    BridgeResult r = start(call);
    EXPECT_EQ(r.exit_code, shown(row().verdict).kattis_exit) << r.err;
    for (const char* name : {"judgemessage.txt", "teammessage.txt"}) {
        ASSERT_TRUE(fs::exists(fs::path(feedback) / name)) << name;
        expect_clean_text(name, TempDir::read(fs::path(feedback) / name));
    }
    if (env_or("KIT_LAUNCHER", "").empty()) {  // a launcher keeps files of its own there
        EXPECT_TRUE(fs::is_empty(tmp)) << "the copy of the team output was left behind";
    }
}

TEST_P(Fronts, CmsScoreAndMessage)
{
    BridgeResult r = start(folder.call(program("cms"), {"case.in", "jury.ans", "team.out"}));
    if (row().verdict == Verdict::judge_error) {
        EXPECT_NE(r.exit_code, 0);
        EXPECT_FALSE(first_line_stripped(r.err).empty()) << "no reason given";
        return;
    }
    EXPECT_EQ(r.exit_code, 0) << r.err;
    double score = -1;
    ASSERT_TRUE(cms_score(r.out, score)) << r.out;
    EXPECT_EQ(score, row().verdict == Verdict::accepted ? 1.0 : 0.0);
    EXPECT_TRUE(cms_message_accepted(r.err)) << r.err;
    if (row().verdict == Verdict::accepted) {
        EXPECT_EQ(first_line_stripped(r.err), "translate:success");
    }
}

TEST_P(Fronts, EjudgeExitCode)
{
    BridgeResult r = start(folder.call(program("ejudge"), {"case.in", "team.out", "jury.ans"}));
    EXPECT_EQ(r.exit_code, shown(row().verdict).ejudge_exit) << r.err;
    BridgeResult without_correct = start(folder.call(program("ejudge"), {"case.in", "team.out"}));
    EXPECT_EQ(without_correct.exit_code, r.exit_code);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Row, Mode>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + mode_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Runs, Fronts,
                         ::testing::Combine(::testing::ValuesIn(rows),
                                            ::testing::Values(Mode::child, Mode::in_process, Mode::one_process)),
                         case_name);

}  // namespace
