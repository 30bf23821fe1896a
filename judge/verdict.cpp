#include "verdict.h"

#include <string>

#include "checker_text.h"
#include "message_text.h"
#include "outcome.h"

namespace judge {

namespace {

std::string_view program_name(Task task) { return task == Task::stones ? "stones_check" : "components_check"; }

std::string hex(unsigned value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4)
        s += digits[(value >> shift) & 0xF];
    return s;
}

// how_it_ended: the end of the run in words, for the jury.
std::string how_it_ended(const RunEnd& end)
{
    // Windows exception codes read best in hex (0xC0000005), the rest in decimal.
    std::string n = end.code > 0xFFFF ? hex(end.code) : std::to_string(end.code);
    std::string words;
    switch (end.how) {
    case RunEnd::How::exited: words = "exit code " + n; break;
    case RunEnd::How::signalled: words = (end.code > 0xFFFF ? "ended by exception " : "ended by signal ") + n; break;
    case RunEnd::How::timed_out: words = "killed at the time limit"; break;
    case RunEnd::How::not_started: words = "could not be started"; break;
    }
    return end.output_cut ? words + ", output cut at the capture bound" : words;
}

// run_outcome: a run that did not end by itself, or wrote more than any
// real run, is no verdict of the checker's.
Outcome run_outcome(Task task, std::string_view output, const RunEnd& end)
{
    // A cut run is then killed: the cut is its reason, not the kill.
    if (end.how != RunEnd::How::not_started && (end.output_cut || output.size() > max_checker_output))
        return judge_error("the checker wrote more than any real run writes");
    switch (end.how) {
    case RunEnd::How::not_started: return judge_error("the checker could not be started");
    case RunEnd::How::timed_out: return judge_error("the checker timed out");
    case RunEnd::How::signalled: return judge_error("the checker was ended by a signal or an exception");
    case RunEnd::How::exited: break;
    }
    return task == Task::stones ? stones_outcome(output, end.code) : components_outcome(output, end.code);
}

std::string judge_message(Task task, std::string_view output, const RunEnd& end, const Outcome& outcome)
{
    std::string head = std::string(verdict_name(outcome.verdict)) + ": " + outcome.reason + "\n" +
                       std::string(program_name(task)) + ": " + how_it_ended(end) + ", " +
                       std::to_string(output.size()) + " bytes of output" + (output.empty() ? "" : ":\n");
    // The head is short ASCII; it passes the same conversion so that one
    // bound holds for the whole message.
    std::string message = oem_to_utf8(head, max_message_bytes);
    if (message.size() < max_message_bytes && !output.empty())
        message += oem_to_utf8(output, max_message_bytes - message.size());
    return message;
}

}  // namespace

std::optional<Outcome> stop_outcome(std::string_view report, unsigned exit_code, std::string_view where)
{
    std::optional<unsigned> number = parse_report(report);
    if (!number)
        return std::nullopt;
    if (!exit_matches(exit_code, *number))
        return exit_mismatch(exit_code);
    return judge_error("run-time error " + std::to_string(*number) + " " + std::string(where));
}

Outcome unexpected_output() { return judge_error("the checker wrote text it never writes"); }

Outcome exit_mismatch(unsigned exit_code)
{
    return judge_error("exit code " + std::to_string(exit_code) + " does not go with the checker's text");
}

Judgement judge_run(Task task, std::string_view output, RunEnd end)
{
    Outcome outcome = run_outcome(task, output, end);
    return {outcome.verdict, judge_message(task, output, end, outcome), std::string(outcome.contestant)};
}

std::string_view verdict_name(Verdict v)
{
    switch (v) {
    case Verdict::accepted: return "accepted";
    case Verdict::wrong: return "wrong";
    case Verdict::presentation: return "presentation";
    case Verdict::judge_error: return "judge_error";
    }
    return "judge_error";
}

}  // namespace judge
