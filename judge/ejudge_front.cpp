// The ejudge checker call: checker INPUT OUTPUT [CORRECT] [INFO] [TGZDIR
// WORKDIR], standard input /dev/null; the info file comes with use_info and
// the two folders with use_tgz, and these checkers need none of them. Exit
// 0 OK, 4 presentation error, 5 wrong answer, 6 check failed.
//
// ejudge joins standard output and error into the "checker comment" and
// shows it to the contestant (on PE always, on WA and OK with
// show_checker_comment), so a verdict's comment is the contestant's text
// alone. Check failed is for the jury, who need the reason; its comment is
// the jury's text.
#include <string>

#include "front.h"

namespace judge {

namespace {

Judgement judge_call(const Bridge& bridge, int argc, char** argv)
{
    if (argc < 3 || argc > 7)
        return bridge_error("usage: " + std::string(bridge.name) + " INPUT OUTPUT [CORRECT] [INFO] [TGZDIR WORKDIR]");
    return judge_files(bridge.task, argv[1], argv[2]);
}

int exit_code(Verdict v)
{
    switch (v) {
    case Verdict::accepted: return 0;
    case Verdict::presentation: return 4;
    case Verdict::wrong: return 5;
    case Verdict::judge_error: break;
    }
    return 6;
}

}  // namespace

int ejudge_front(const Bridge& bridge, int argc, char** argv)
{
    Judgement j = judge_call(bridge, argc, argv);
    say(j.verdict == Verdict::judge_error ? j.judge_message : j.contestant_message);
    return exit_code(j.verdict);
}

}  // namespace judge
