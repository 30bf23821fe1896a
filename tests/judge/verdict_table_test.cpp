// The verdict of every message and stop of both checkers, and of every way
// a run can go wrong around them, through judge_run.
#include <gtest/gtest.h>

#include <string>

#include "iconv_text.h"
#include "verdict.h"

namespace {

using judge::RunEnd;
using judge::Task;
using judge::Verdict;
using How = RunEnd::How;

// Checker lines, CR LF included.
const std::string reading = "v\x84ljundafaili lugemine...\r\n";
// This line parts the two phases of a stones run. Runtime error 215 after it is a judge error,
// while error 106 before it, once the reading line is out, is blamed on the answer.
const std::string read = "...loetud\r\n";
// The warning alone does not change a verdict, but it shows that numbers were already read.
// Runtime error 2 straight after the reading line means a missing answer (wrong); after this
// warning it can no longer be a failed open and becomes a judge error.
const std::string warning = "kivide numbrid pole kasvavas j\x84rjekorras\r\n";
// The brackets and the N are literal text of the message; no number is put in their place.
const std::string range = "kivi number pole vahemikus [1..N]\r\n";

// Builds a runtime error report: the number and address, the same address again as the first line
// of the trace, then `frames` further addresses and an empty line. report(2, 0) therefore still
// holds one trace line. The rows that break this shape, by another address, lower-case digits or a
// lost empty line, expect a judge error.
std::string report(unsigned number, int frames = 2)
{
    std::string r = "Runtime error " + std::to_string(number) + " at 0x0040A1B2\r\n  0x0040A1B2\r\n";
    // The remainder keeps the last part to one digit, so that even with 258 frames every address
    // has eight hexadecimal digits.
    for (int i = 0; i < frames; ++i)
        r += "  0x00401F0" + std::to_string(i % 10) + "\r\n";
    return r + "\r\n";
}

// A run that ended by itself with its output complete; the last member is true where the output
// was cut. The code is kept as given, so a row that wants the 8 bits of a POSIX exit status has to
// mask it itself.
RunEnd exited(unsigned code) { return {How::exited, code, false}; }

// One run and the verdict it must get. The name becomes part of the test's name, so it has to be
// unique within its table and made of letters, digits and underscores.
struct Row {
    const char* name;
    Task task;
    std::string output;
    RunEnd end;
    Verdict verdict;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the row.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class VerdictTable : public ::testing::TestWithParam<Row> {};

// expect_sound_messages: the jury's message is bounded UTF-8 text of lines
// that opens with the verdict; the contestant's is short plain text with no
// number and no path in it.
void expect_sound_messages(const judge::Judgement& j)
{
    EXPECT_LE(j.judge_message.size(), judge::max_message_bytes);
    // The verdict's name and a colon come first, so the jury's text alone tells how the run was
    // judged.
    EXPECT_TRUE(j.judge_message.starts_with(std::string(judge::verdict_name(j.verdict)) + ": ")) << j.judge_message;
    std::optional<std::u32string> points = decode(j.judge_message, "UTF-8");
    // Leaves this helper only: the contestant's message then goes unchecked for this judgement,
    // but the test that called it continues.
    ASSERT_TRUE(points) << "invalid UTF-8";
    for (char32_t c : *points)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "control U+" << std::hex << static_cast<uint32_t>(c);

    EXPECT_FALSE(j.contestant_message.empty());
    EXPECT_LE(j.contestant_message.size(), 100u);
    // Digits and both slashes are refused so that no value, stone number or path of the jury's
    // reaches the contestant. Bytes above 0x7E fail whether char is signed or not: they are either
    // negative or too large.
    for (char c : j.contestant_message)
        EXPECT_TRUE(c >= ' ' && c < 0x7F && !(c >= '0' && c <= '9') && c != '/' && c != '\\') << j.contestant_message;
}

TEST_P(VerdictTable, Verdict)
{
    const Row& row = GetParam();
    judge::Judgement j = judge::judge_run(row.task, row.output, row.end);
    // Comparing the names rather than the enumerators makes a failure print both verdicts in
    // words, with the jury's message beside them.
    EXPECT_EQ(judge::verdict_name(j.verdict), judge::verdict_name(row.verdict)) << j.judge_message;
    expect_sound_messages(j);
}

// Short names keep each row of the tables to one readable line.
const Task S = Task::stones;
const Task C = Task::components;
const Verdict ok = Verdict::accepted, wa = Verdict::wrong, pe = Verdict::presentation, je = Verdict::judge_error;

// The strings these rows join must stand above the table, since objects of one source file are
// initialized from top to bottom. A verdict other than judge error needs text and exit code that
// agree. Report 362 with exit code 106, which is 362 - 256, must not pass for error 106, so the
// number in the text counts too. Limits are tested from both sides: stone #1000 is a repetition
// while #0 and #1001 are not checker text, and 257 further frames are accepted where 258 are not.
const Row stones_rows[] = {
    {"ok", S, reading + read + "OK\r\n", exited(0), ok},
    {"ok_after_order_warning", S, reading + warning + read + "OK\r\n", exited(0), ok},
    {"values_differ", S, reading + read + "19.25\r\n12.25\r\n", exited(0), wa},
    {"values_differ_negative", S, reading + read + "9.00\r\n-24.00\r\n", exited(0), wa},
    {"values_print_alike", S, reading + read + "0.00\r\n-0.00\r\n", exited(0), wa},
    {"range", S, reading + range, exited(0), wa},
    {"range_after_warning", S, reading + warning + range, exited(0), wa},
    {"repetition", S, reading + "kivi number #2 on sisendis topelt\r\n", exited(0), wa},
    {"repetition_after_warning", S, reading + warning + "kivi number #1000 on sisendis topelt\r\n", exited(0), wa},
    // Stops before the reading line: the input file.
    {"input_missing", S, report(2), exited(2), je},
    {"input_malformed", S, report(106), exited(106), je},
    {"input_too_many_stones", S, report(201), exited(201), je},
    {"input_overflow", S, report(215), exited(215), je},
    // Stops while the answer file is opened and read.
    {"answer_missing", S, reading + report(2), exited(2), wa},
    {"answer_path_missing", S, reading + report(3), exited(3), wa},
    {"answer_access_denied", S, reading + report(5), exited(5), wa},
    {"answer_malformed", S, reading + report(106), exited(106), pe},
    {"answer_malformed_after_warning", S, reading + warning + report(106), exited(106), pe},
    {"answer_device_error", S, reading + report(154), exited(154), je},
    {"answer_too_many_open_files", S, reading + report(4), exited(4), je},
    {"open_fault_after_numbers_were_read", S, reading + warning + report(2), exited(2), je},
    {"write_failure_in_answer_phase", S, reading + warning + report(101), exited(101), je},
    {"checker_fault_in_answer_phase", S, reading + report(216), exited(216), je},
    {"closed_file_in_answer_phase", S, reading + report(103), exited(103), je},
    // Stops after the answer was read.
    {"stop_after_read", S, reading + read + report(215), exited(215), je},
    {"stop_between_values", S, reading + read + "19.25\r\n" + report(101), exited(101), je},
    {"malformed_exit_8_bits", S, reading + report(106), exited(106 & 0xFF), pe},
    {"error_256_on_linux", S, reading + report(256), exited(255), je},
    {"error_256_on_windows", S, reading + report(256), exited(256), je},
    {"error_362_not_read_as_106", S, reading + report(362), exited(106), je},
    // Exit codes that do not go with the text.
    {"ok_exit_1", S, reading + read + "OK\r\n", exited(1), je},
    {"range_exit_1", S, reading + range, exited(1), je},
    {"values_exit_3", S, reading + read + "1.00\r\n2.00\r\n", exited(3), je},
    {"answer_missing_exit_0", S, reading + report(2), exited(0), je},
    {"answer_malformed_exit_2", S, reading + report(106), exited(2), je},
    // Text the checker never writes.
    {"empty", S, "", exited(0), je},
    {"reading_line_only", S, reading, exited(0), je},
    {"ok_without_read_line", S, reading + "OK\r\n", exited(0), je},
    {"ok_missing_cr", S, reading + read + "OK\n", exited(0), je},
    {"ok_missing_line_end", S, reading + read + "OK", exited(0), je},
    {"lf_only_lines", S, "v\x84ljundafaili lugemine...\n...loetud\nOK\n", exited(0), je},
    {"ok_then_extra_line", S, reading + read + "OK\r\nOK\r\n", exited(0), je},
    {"one_value_only", S, reading + read + "19.25\r\n", exited(0), je},
    {"three_values", S, reading + read + "1.00\r\n2.00\r\n3.00\r\n", exited(0), je},
    {"value_with_three_decimals", S, reading + read + "1.000\r\n2.00\r\n", exited(0), je},
    {"value_in_scientific_form", S, reading + read + " 1.000000000000000E+036\r\n2.00\r\n", exited(0), je},
    {"value_nan", S, reading + read + "NaN\r\n2.00\r\n", exited(0), je},
    {"two_warnings", S, reading + warning + warning + read + "OK\r\n", exited(0), je},
    {"warning_after_read_line", S, reading + read + warning + "OK\r\n", exited(0), je},
    {"range_then_more", S, reading + range + read + "OK\r\n", exited(0), je},
    {"repetition_of_zero", S, reading + "kivi number #0 on sisendis topelt\r\n", exited(0), je},
    {"repetition_above_table", S, reading + "kivi number #1001 on sisendis topelt\r\n", exited(0), je},
    {"repetition_leading_zero", S, reading + "kivi number #02 on sisendis topelt\r\n", exited(0), je},
    {"reading_line_in_utf8", S, "v\xC3\xA4ljundafaili lugemine...\r\n" + read + "OK\r\n", exited(0), je},
    {"garbage", S, std::string("\x00\xFF\r\n", 4), exited(0), je},
    {"report_with_other_address", S, reading + "Runtime error 2 at 0x0040A1B2\r\n  0x0040A1B3\r\n  0x00401000\r\n\r\n",
     exited(2), je},
    {"report_lower_case_hex", S, reading + "Runtime error 2 at 0x0040a1b2\r\n  0x0040a1b2\r\n  0x00401000\r\n\r\n",
     exited(2), je},
    {"report_without_frames", S, reading + report(2, 0), exited(2), je},
    {"report_257_frames", S, reading + report(106, 257), exited(106), pe},
    {"report_258_frames", S, reading + report(106, 258), exited(106), je},
    {"report_without_empty_line", S, reading + report(106).substr(0, report(106).size() - 2), exited(106), je},
    {"report_then_text", S, reading + report(106) + "OK\r\n", exited(106), je},
    {"report_number_zero", S, reading + report(0), exited(0), je},
    // Runs that did not end by themselves, or wrote too much.
    {"signal", S, reading + read + "OK\r\n", {How::signalled, 11, false}, je},
    {"windows_exception", S, reading + read + "OK\r\n", {How::signalled, 0xC0000005u, false}, je},
    {"timed_out", S, reading + read + "OK\r\n", {How::timed_out, 0, false}, je},
    {"not_started", S, "", {How::not_started, 0, false}, je},
    {"output_cut", S, reading + read + "OK\r\n", {How::exited, 0, true}, je},
    {"output_beyond_any_run", S, reading + std::string(judge::max_checker_output, 'x') + "\r\n", exited(0), je},
};

// Korras goes with exit code 0 and the fault messages with 1; any other pairing is a judge error.
// A fault must also make sense: a count of 3 where 3 was expected is no fault, an expected count
// stops at 1000, and coordinates stay within -32768 and 32767. Runtime error reports are judge
// errors throughout, even 106, because this checker reports an unreadable answer in a line of its
// own.
const Row components_rows[] = {
    {"korras", C, "Korras\r\n", exited(0), ok},
    {"count", C, "Vale komponentide arv 2, peaks olema 3\r\n", exited(1), wa},
    {"count_negative", C, "Vale komponentide arv -32768, peaks olema 1000\r\n", exited(1), wa},
    {"unknown_point", C, "Tundmatu punkt -7, -32768\r\n", exited(1), wa},
    {"repeated_component", C, "Korduv komponent 0, 32767\r\n", exited(1), wa},
    {"answer_unreadable", C, "Viga v\x84ljundfaili lugemisel\r\n", exited(1), pe},
    {"answer_cannot_open", C, "Viga v\x84ljundfaili avamisel\r\n", exited(1), wa},
    {"usage", C, "S\x81ntaks on: C:\\judge\\components_check.exe sisendfail v\x84ljundfail\r\n", exited(1), je},
    {"usage_empty_path", C, "S\x81ntaks on:  sisendfail v\x84ljundfail\r\n", exited(1), je},
    {"input_missing", C, report(2), exited(2), je},
    {"input_malformed", C, report(106), exited(106), je},
    {"input_too_many_segments", C, report(201), exited(201), je},
    {"write_failure", C, report(101), exited(101), je},
    {"korras_exit_1", C, "Korras\r\n", exited(1), je},
    {"fault_exit_0", C, "Tundmatu punkt 1, 0\r\n", exited(0), je},
    {"fault_exit_2", C, "Viga v\x84ljundfaili avamisel\r\n", exited(2), je},
    {"report_exit_mismatch", C, report(106), exited(1), je},
    {"count_equal", C, "Vale komponentide arv 3, peaks olema 3\r\n", exited(1), je},
    {"count_of_components_above_table", C, "Vale komponentide arv 2, peaks olema 1001\r\n", exited(1), je},
    {"point_beyond_16_bits", C, "Tundmatu punkt 32768, 0\r\n", exited(1), je},
    {"point_without_comma", C, "Tundmatu punkt 1 0\r\n", exited(1), je},
    {"point_plus_sign", C, "Korduv komponent +1, 0\r\n", exited(1), je},
    {"korras_missing_cr", C, "Korras\n", exited(0), je},
    {"korras_twice", C, "Korras\r\nKorras\r\n", exited(0), je},
    {"fault_then_korras", C, "Tundmatu punkt 1, 0\r\nKorras\r\n", exited(1), je},
    {"stones_text", C, reading + read + "OK\r\n", exited(0), je},
    {"empty", C, "", exited(0), je},
    {"empty_exit_1", C, "", exited(1), je},
    {"signal", C, "Korras\r\n", {How::signalled, 6, false}, je},
    {"timed_out", C, "Korras\r\n", {How::timed_out, 0, false}, je},
    {"output_cut", C, "Korras\r\n", {How::exited, 0, true}, je},
};

TEST(JudgeMessages, HoldWhatTheJuryNeeds)
{
    // The first of the two values printed is the best one and the second the answer's; the message
    // has to name them in that order.
    judge::Judgement values = judge::judge_run(S, reading + warning + read + "19.25\r\n12.25\r\n", exited(0));
    EXPECT_NE(values.judge_message.find("best 19.25, answer 12.25"), std::string::npos) << values.judge_message;
    // The checker's own lines are quoted too, converted on the way: byte 0x84 has become ä and CR
    // LF a single LF.
    EXPECT_NE(values.judge_message.find("kivide numbrid pole kasvavas j\u00E4rjekorras\n"), std::string::npos);

    const std::string path = "C:\\judge\\components_check.exe";
    judge::Judgement usage =
        judge::judge_run(C, "S\x81ntaks on: " + path + " sisendfail v\x84ljundfail\r\n", exited(1));
    // Backslashes of the path come through unchanged, without being doubled or escaped; only the
    // jury may see them, as the contestant's message admits no backslash.
    EXPECT_NE(usage.judge_message.find("S\u00FCntaks on: " + path + " sisendfail v\u00E4ljundfail\n"),
              std::string::npos)
        << usage.judge_message;

    // The contestant's answer is at fault in this run, yet the jury still gets the report with its
    // number and addresses.
    judge::Judgement stop = judge::judge_run(S, reading + report(5), exited(5));
    EXPECT_NE(stop.judge_message.find("Runtime error 5 at 0x0040A1B2\n  0x0040A1B2\n"), std::string::npos);

    // Korras was printed in full, but a run that did not end by itself is a judge error all the
    // same. The code is shown in hexadecimal as an exception, the form in which Windows codes such
    // as this one are known.
    judge::Judgement crash = judge::judge_run(C, "Korras\r\n", {How::signalled, 0xC0000005u, false});
    EXPECT_NE(crash.judge_message.find("components_check: ended by exception 0xC0000005"), std::string::npos)
        << crash.judge_message;

    // Output past the bound gets the run killed (SIGKILL on Linux): the cut is the reason named.
    judge::Judgement cut = judge::judge_run(S, reading, {How::signalled, 9, true});
    EXPECT_NE(cut.judge_message.find(": the checker wrote more than any real run writes\n"), std::string::npos)
        << cut.judge_message;
}

TEST(JudgeMessages, HugeOutputStaysBounded)
{
    // Each byte 0x84 takes two bytes in UTF-8, so quoting this line whole would need about 2 MiB.
    // The message has to be cut, and not in the middle of a character, or it would no longer
    // decode.
    const std::string huge = reading + std::string(1 << 20, '\x84') + "\r\n";
    for (Task task : {S, C})
        for (RunEnd end : {exited(0), RunEnd{How::exited, 0, true}, RunEnd{How::signalled, 9, true}}) {
            // The same output is judged as a complete run, as a cut one that exited, and as a cut
            // one that was killed; none of them may lead to anything but a judge error.
            judge::Judgement j = judge::judge_run(task, huge, end);
            EXPECT_EQ(j.verdict, je);
            expect_sound_messages(j);
        }
}

// Names each test after its row, as in Stones/VerdictTable.Verdict/values_differ, so that a single
// row can be picked with a filter; by default the tests would only be numbered.
std::string row_name(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

// The prefixes Stones and Components keep apart the rows that have the same name in both tables,
// such as input_missing and timed_out.
INSTANTIATE_TEST_SUITE_P(Stones, VerdictTable, ::testing::ValuesIn(stones_rows), row_name);
INSTANTIATE_TEST_SUITE_P(Components, VerdictTable, ::testing::ValuesIn(components_rows), row_name);

}  // namespace
