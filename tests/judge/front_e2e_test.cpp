// Every bridge executable end to end: each run of the table below through
// each protocol's front end, with the checker run as a child, forced into
// the bridge's own process, and in a sandbox that refuses a second process;
// the first two also under a 64 KiB stack limit.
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
    // A jury input the checker would read some way all the same: the task's
    // rules make it a judge error, in any layout a judge's file comes in.
    {"stones_negative_n", "stones", "-5\r\n", "0\r\n", Verdict::judge_error},
    {"stones_blank_lines", "stones", "\r\n\r\n\r\n", "0\r\n", Verdict::judge_error},
    {"stones_last_number_missing", "stones", "3\r\n0 2 10\r\n3 2 10\r\n2 0", "3\r\n1 2 3\r\n", Verdict::judge_error},
    {"stones_negative_radius", "stones", "1\n0 -2 10\n", "1\r\n1\r\n", Verdict::judge_error},
    {"stones_lf_blanks_no_final_end", "stones", "3\n 0 2 10\n\n3 2\t10  \n2 0 7", "3\r\n1 2 3\r\n", Verdict::accepted},
    // A token quoted in the jury's message holds bytes no message may carry.
    {"stones_input_escape_sequence", "stones", "1\r\n0 1 \x1b[2J\x07\r\n", "1\r\n1\r\n", Verdict::judge_error},
    {"stones_input_invalid_utf8", "stones", "1\r\n0 1 5\xC3\x28\xFF\x80<&\r\n", "1\r\n1\r\n", Verdict::judge_error},
    {"stones_input_utf16_mark", "stones", "\xFF\xFE" "1\r\n", "0\r\n", Verdict::judge_error},
    // components
    {"components_input_control_bytes", "components", "1\r\n0 0 1 \x01\x7F\x1b]0;x\x07\r\n", "1\r\n0 0\r\n",
     Verdict::judge_error},
    {"components_accepted", "components", segments_input, "3\r\n16 0\r\n20 20\r\n6 3\r\n", Verdict::accepted},
    {"components_repeated", "components", segments_input, "3\r\n0 0\r\n8 0\r\n20 20\r\n", Verdict::wrong},
    {"components_count", "components", segments_input, "0\r\n", Verdict::wrong},
    {"components_malformed_answer", "components", segments_input, "3\r\n0 zero\r\n", Verdict::presentation},
    {"components_broken_input", "components", "2\r\n0 0 4 x\r\n", "1\r\n0 0\r\n", Verdict::judge_error},
    {"components_count_read_as_3", "components", "65539\r\n0 0 1 1\r\n2 2 3 3\r\n5 5 6 6\r\n", "0\r\n",
     Verdict::judge_error},
    {"components_coordinate_cut", "components", "1\r\n0 0 65539 4\r\n", "1\r\n0 0\r\n", Verdict::judge_error},
    {"components_lf_input", "components", "2\n0 0 4 4\n5 5 6 6\n", "2\r\n0 0\r\n5 5\r\n", Verdict::accepted},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// expect_contestant_safe: what a contestant may be shown names no number
// (not the best value, the correct count or the input's numbers) and no
// file of the jury's.
void expect_contestant_safe(const std::string& channel, const std::string& text)
{
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << channel << ": " << text;
    for (const char* name : {"case.in", "team.out", "jury.ans", "/"})
        EXPECT_EQ(text.find(name), std::string::npos) << channel << " names " << name << ": " << text;
}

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
    if (row().verdict != Verdict::judge_error) {
        expect_contestant_safe("testlib's verdict text", r.err);
    }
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
    expect_contestant_safe("teammessage.txt", TempDir::read(fs::path(feedback) / "teammessage.txt"));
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
    expect_contestant_safe("CMS's message", first_line_stripped(r.err));
    if (row().verdict == Verdict::accepted) {
        EXPECT_EQ(first_line_stripped(r.err), "translate:success");
    }
}

// ejudge shows its checker comment (standard output and error) to the
// contestant, and calls with the info file and the tgz folders when asked to.
TEST_P(Fronts, EjudgeExitCodeAndComment)
{
    BridgeResult r = start(folder.call(program("ejudge"), {"case.in", "team.out", "jury.ans"}));
    EXPECT_EQ(r.exit_code, shown(row().verdict).ejudge_exit) << r.err;
    if (row().verdict != Verdict::judge_error) {
        expect_contestant_safe("ejudge's comment", r.out + r.err);
    }
    folder.put("info", "");
    folder.make_dir("tgz");
    folder.make_dir("work");
    const std::vector<std::string> calls[] = {
        {"case.in", "team.out"},
        {"case.in", "team.out", "jury.ans", "info"},
        {"case.in", "team.out", "jury.ans", "info", "tgz", "work"},
    };
    for (const auto& args : calls) {
        BridgeResult other = start(folder.call(program("ejudge"), args));
        EXPECT_EQ(other.exit_code, r.exit_code) << args.size() << " arguments: " << other.err;
        EXPECT_EQ(other.out + other.err, r.out + r.err) << args.size() << " arguments";
    }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Row, Mode>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + mode_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Runs, Fronts,
                         ::testing::Combine(::testing::ValuesIn(rows),
                                            ::testing::Values(Mode::child, Mode::in_process, Mode::one_process,
                                                              Mode::small_stack, Mode::small_stack_in_process)),
                         case_name);

}  // namespace
