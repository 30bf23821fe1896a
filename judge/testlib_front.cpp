// testlib's checker call: check INPUT OUTPUT ANSWER [RESULT_FILE [-appes]].
// Exit 0 accepted, 1 wrong answer, 2 presentation error, 3 FAIL; the
// message on standard error; the result file, when named, holds the same
// message, or with -appes the XML result element, in UTF-8.
#include <string>

#include "front.h"

namespace judge {

namespace {

int exit_code(Verdict v)
{
    switch (v) {
    case Verdict::accepted: return 0;
    case Verdict::wrong: return 1;
    case Verdict::presentation: return 2;
    case Verdict::judge_error: break;
    }
    return 3;
}

std::string_view outcome(Verdict v)
{
    switch (v) {
    case Verdict::accepted: return "accepted";
    case Verdict::wrong: return "wrong-answer";
    case Verdict::presentation: return "presentation-error";
    case Verdict::judge_error: break;
    }
    return "fail";
}

std::string_view prefix(Verdict v)
{
    switch (v) {
    case Verdict::accepted: return "ok";
    case Verdict::wrong: return "wrong answer";
    case Verdict::presentation: return "wrong output format";
    case Verdict::judge_error: break;
    }
    return "FAIL";
}

std::string xml_text(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The message of a verdict can reach the contestant; a failure is the jury's.
std::string message_of(const Judgement& j)
{
    return j.verdict == Verdict::judge_error ? j.judge_message : j.contestant_message;
}

std::string result_file_text(const Judgement& j, bool appes)
{
    if (!appes)
        return std::string(prefix(j.verdict)) + " " + message_of(j) + "\n";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result outcome=\"" + std::string(outcome(j.verdict)) +
           "\">" + xml_text(message_of(j)) + "</result>\n";
}

Judgement judge_call(int argc, char** argv, const Bridge& bridge)
{
    if (argc < 4 || argc > 6)
        return bridge_error("usage: " + std::string(bridge.name) + " INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]");
    if (argc == 6 && std::string_view(argv[5]) != "-appes")
        return bridge_error("the fifth argument may only be -appes, not '" + shown_name(argv[5]) + "'");
    return judge_files(bridge.task, argv[1], argv[2]);
}

}  // namespace

int testlib_front(const Bridge& bridge, int argc, char** argv)
{
    Judgement j = judge_call(argc, argv, bridge);
    if (argc >= 5 && argc <= 6) {
        std::string error;
        if (!write_file(argv[4], result_file_text(j, argc == 6), error))
            j = bridge_error("result file: " + error);
    }
    say(std::string(prefix(j.verdict)) + " " + message_of(j));
    return exit_code(j.verdict);
}

}  // namespace judge
