// The CMS checker call: checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT. The
// first line of standard output is the score, 1.0 or 0.0; the first line of
// standard error is the contestant's message: translate:success, or one
// clean UTF-8 line. A failure of the checker or of the jury's files is a
// non-zero exit with the reason on standard error, so that CMS tells the
// jury and judges no one.
#include <cstdio>
#include <string>

#include "front.h"
#include "message_text.h"

namespace judge {

namespace {

constexpr int failed_exit = 1;
constexpr std::size_t line_limit = 1024;

Judgement judge_call(const Bridge& bridge, int argc, char** argv)
{
    if (argc != 4)
        return bridge_error("usage: " + std::string(bridge.name) + " INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT");
    return judge_files(bridge.task, argv[1], argv[3]);
}

std::string contestant_line(const Judgement& j)
{
    if (j.verdict == Verdict::accepted)
        return "translate:success";
    std::string line = cms_safe_line(j.contestant_message, line_limit);
    return line.empty() ? "translate:wrong" : line;
}

}  // namespace

int cms_front(const Bridge& bridge, int argc, char** argv)
{
    Judgement j = judge_call(bridge, argc, argv);
    if (j.verdict == Verdict::judge_error) {
        say(one_line(j.judge_message, line_limit));
        return failed_exit;
    }
    std::string score = j.verdict == Verdict::accepted ? "1.0\n" : "0.0\n";
    bool written = std::fwrite(score.data(), 1, score.size(), stdout) == score.size() && std::fflush(stdout) == 0;
    if (!written) {
        say("cannot write the score to standard output");
        return failed_exit;
    }
    say(contestant_line(j));
    return 0;
}

}  // namespace judge
