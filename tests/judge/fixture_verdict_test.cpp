// Every end-to-end fixture of both checkers, judged twice: from its
// expected bytes (with the report's placeholder written out in full) and,
// when the checker is built, from the checker's real run on the fixture.
// The verdict each fixture must get is written here, not worked out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "../support/fixture.h"
#include "verdict.h"

namespace fs = std::filesystem;

namespace {

using judge::Verdict;
const Verdict ok = Verdict::accepted, wa = Verdict::wrong, pe = Verdict::presentation, je = Verdict::judge_error;

const std::map<std::string, Verdict> stones_verdicts = {
    {"answer_from_standard_input", ok},
    {"count_negative_reads_nothing", wa},
    {"count_zero_against_optimum_four", wa},
    {"fewer_stone_groups_than_n", je},
    {"largest_square_just_fits", ok},
    {"malformed_answer_number", pe},
    {"malformed_n", je},
    {"malformed_stone_number", je},
    {"mismatch_negative_value", wa},
    {"mismatch_writes_optimum_then_value", wa},
    {"missing_answer_file", wa},
    {"missing_answer_folder", wa},
    {"missing_input_file", je},
    {"n_above_1000", je},
    {"n_negative_count_zero", ok},
    {"n_zero_count_zero", ok},
    {"negative_radius_shares_sentinel_end", ok},
    {"numbers_on_count_line_skipped", wa},
    {"numbers_spread_over_lines", ok},
    {"ok_best_chain_and_inner_stone", ok},
    {"order_warning_once", ok},
    {"order_warning_then_range", wa},
    {"overflow_left_end", je},
    {"overflow_radius_squared", je},
    {"overflow_right_end_stops_before_later_faults", je},
    {"overflow_sentinel", je},
    {"overflow_sum_of_gains", je},
    {"range_n_plus_one", wa},
    {"range_with_n_negative", wa},
    {"range_with_n_zero", wa},
    {"range_zero", wa},
    {"repetition_before_order", wa},
    {"short_answer_ends_in_digit", pe},
    {"short_answer_then_line_end", wa},
    {"stone_group_split_over_lines", ok},
    {"thousand_stones", wa},
};

const std::map<std::string, Verdict> components_verdicts = {
    {"accepted_answer_wraps_to_16_bits", ok},
    {"accepted_any_order", ok},
    {"accepted_chain_bridged_late", ok},
    {"accepted_input_wraps_to_16_bits", ok},
    {"accepted_large_apart", ok},
    {"accepted_large_crossing", ok},
    {"accepted_more_lines_than_k", ok},
    {"accepted_negative_n", ok},
    {"accepted_no_segments", ok},
    {"accepted_zero_length_on_segment", ok},
    {"answer_empty", pe},
    {"answer_fewer_lines_than_k", pe},
    {"answer_is_directory", wa},
    {"answer_malformed_count", pe},
    {"answer_malformed_point", pe},
    {"answer_missing", wa},
    {"answer_missing_directory", wa},
    {"count_negative", wa},
    {"count_too_small", wa},
    {"count_without_segments", wa},
    {"count_wraps_to_16_bits", wa},
    {"count_wrong_before_malformed_points", wa},
    {"count_zero_with_components", wa},
    {"input_empty", je},
    {"input_fewer_lines_than_n", je},
    {"input_is_directory", je},
    {"input_malformed_number", je},
    {"input_missing", je},
    {"input_missing_directory", je},
    {"input_n_above_table", je},
    {"repeated_other_end", wa},
    {"repeated_other_segment", wa},
    {"repeated_point_shown_as_stored", wa},
    {"repeated_same_point", wa},
    {"unknown_interior_point", wa},
    {"unknown_negative_coordinates", wa},
    {"unknown_point_shown_as_stored", wa},
    {"unknown_swapped_coordinates", wa},
    {"usage_no_arguments", je},
    {"usage_one_argument", je},
    {"usage_three_arguments", je},
};

struct Program {
    const char* name;
    const char* task;
    judge::Task task_id;
    const std::map<std::string, Verdict>* verdicts;
};

const Program programs[] = {
    {"stones_check", "stones", judge::Task::stones, &stones_verdicts},
    {"components_check", "components", judge::Task::components, &components_verdicts},
};

judge::RunEnd exited(unsigned code) { return {judge::RunEnd::How::exited, code, false}; }

// written_out: the fixture's expected bytes as a run writes them. The
// report's one-line placeholder becomes a whole report.
std::string written_out(std::string expected)
{
    expected = replace_all(expected, "{program}", "C:\\judge\\checker.exe");
    size_t at = expected.find("Runtime error ");
    if (at == std::string::npos)
        return expected;
    size_t mark = expected.find(" at 0x*\r\n", at);
    std::string number = expected.substr(at + 14, mark - at - 14);
    return expected.substr(0, at) + "Runtime error " + number +
           " at 0x00402A10\r\n  0x00402A10\r\n  0x00401B3C\r\n  0x00401020\r\n\r\n" + expected.substr(mark + 9);
}

TEST(FixtureVerdicts, EveryFixtureHasItsVerdict)
{
    for (const Program& p : programs) {
        std::map<std::string, Verdict> seen;
        for (const auto& folder : fs::directory_iterator(fs::path(CASES_DIR) / p.name)) {
            std::string name = folder.path().filename().string();
            auto want = p.verdicts->find(name);
            if (want == p.verdicts->end()) {
                ADD_FAILURE() << p.name << "/" << name << ": no verdict in the table";
                continue;
            }
            seen.insert(*want);
            std::string out = written_out(TempDir::read(folder.path() / "expected.out"));
            unsigned code = static_cast<unsigned>(std::stoul(TempDir::read(folder.path() / "expected.code")));
            judge::Judgement j = judge::judge_run(p.task_id, out, exited(code));
            EXPECT_EQ(judge::verdict_name(j.verdict), judge::verdict_name(want->second))
                << p.name << "/" << name << "\n" << j.judge_message;
        }
        EXPECT_EQ(seen.size(), p.verdicts->size()) << p.name << ": the table names fixtures that do not exist";
    }
}

// A run cut short anywhere, even at a line end, is no verdict: no strict
// prefix of a checker's output is a whole output of its own.
TEST(FixtureVerdicts, EveryCutOutputIsJudgeError)
{
    for (const Program& p : programs)
        for (const auto& [name, want] : *p.verdicts) {
            fs::path folder = fs::path(CASES_DIR) / p.name / name;
            std::string out = written_out(TempDir::read(folder / "expected.out"));
            unsigned code = static_cast<unsigned>(std::stoul(TempDir::read(folder / "expected.code")));
            for (size_t size = 0; size < out.size(); ++size) {
                judge::Judgement j = judge::judge_run(p.task_id, std::string_view(out).substr(0, size), exited(code));
                EXPECT_EQ(j.verdict, je) << p.name << "/" << name << " cut to " << size << " bytes";
            }
        }
}

TEST(FixtureVerdicts, RealRunsGetTheSameVerdict)
{
    for (const Program& p : programs) {
        std::string program = std::string(PROGRAM_DIR) + "/" + p.name;
        if (!fs::exists(program))
            GTEST_SKIP() << program << " is not built";
        for (const auto& [name, want] : *p.verdicts) {
            ChildResult r = run_fixture({program}, fs::path(CASES_DIR) / p.name / name);
            ASSERT_EQ(r.signal, 0) << name;
            judge::Judgement j = judge::judge_run(p.task_id, r.out, exited(static_cast<unsigned>(r.exit_code)));
            EXPECT_EQ(judge::verdict_name(j.verdict), judge::verdict_name(want)) << p.name << "/" << name << "\n"
                                                                                  << j.judge_message;
        }
    }
}

// run_testlib: the bridge `program` on a fixture's two files, called as
// testlib calls a checker (INPUT OUTPUT ANSWER), in a copy of its folder.
ChildResult run_testlib(const std::string& program, const fs::path& folder)
{
    TempDir run;
    fs::copy(folder, run.path(), fs::copy_options::recursive);
    std::vector<std::string> command = launcher_words();
    command.insert(command.end(), {program, "input", "answer", "input"});
    return run_child(command, run.path().string(), nullptr, Output::file, true);
}

// A run-time error report's addresses are those of the build.
std::string without_addresses(const std::string& text)
{
    return std::regex_replace(text, std::regex("0x[0-9A-F]{8}"), "0x*");
}

// The one-file checker sources, built as a judge system builds them (in
// KIT_ONE_FILE_DIR, else where the build puts them), on every fixture that
// gives the checker two files and no more: the same exit and message as the
// kit's own bridge (KIT_BRIDGE_DIR, else this build's), and the verdict of
// the table, unless the bridge refuses the jury's input before the checker
// runs. The other fixtures pose faults of the bridge's own input
// (bridge_input_test).
TEST(FixtureVerdicts, OneFileCheckersJudgeAsTheBridges)
{
#ifndef ONE_FILE_DIR
#define ONE_FILE_DIR ""
#endif
    const std::string one_file_dir = env_or("KIT_ONE_FILE_DIR", ONE_FILE_DIR);
    const std::string bridge_dir = env_or("KIT_BRIDGE_DIR", PROGRAM_DIR);
    const std::map<Verdict, std::pair<int, std::string>> testlib = {
        {ok, {0, "ok "}}, {wa, {1, "wrong answer "}}, {pe, {2, "wrong output format "}}, {je, {3, "FAIL "}}};
    for (const Program& p : programs) {
        std::string name_of = std::string("/") + p.task + "_testlib" + env_or("KIT_EXE_SUFFIX", "");
        std::string one_file = one_file_dir + name_of, bridge = bridge_dir + name_of;
        if (one_file_dir.empty() || !fs::exists(one_file) || !fs::exists(bridge))
            GTEST_SKIP() << "the one-file checkers or the bridges are not built";
        int judged = 0;
        for (const auto& [name, want] : *p.verdicts) {
            fs::path folder = fs::path(CASES_DIR) / p.name / name;
            if (fs::exists(folder / "args") || fs::exists(folder / "stdin") ||
                !fs::is_regular_file(folder / "input") || !fs::is_regular_file(folder / "answer"))
                continue;
            ChildResult r = run_testlib(one_file, folder), kit = run_testlib(bridge, folder);
            std::string where = std::string(p.name) + "/" + name + "\n" + r.err;
            EXPECT_EQ(r.exit_code, kit.exit_code) << where;
            EXPECT_EQ(without_addresses(r.err), without_addresses(kit.err)) << where;
            bool refused = kit.err.find("breaks the task's input rules") != std::string::npos;
            const auto& [code, prefix] = testlib.at(refused ? je : want);
            EXPECT_EQ(r.exit_code, code) << where;
            EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << where;
            judged += !refused;
        }
        // Most fixtures are of this kind; a table judged by none proves nothing.
        EXPECT_GE(judged, 10) << p.name;
    }
}

}  // namespace
