// The ejudge checker call: checker INPUT OUTPUT [CORRECT], standard input
// /dev/null. Exit 0 OK, 4 presentation error, 5 wrong answer, 6 check
// failed; the message goes to standard error, the jury's checker log.
#include <string>

#include "front.h"

namespace judge {

namespace {

Judgement judge_call(const Bridge& bridge, int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return bridge_error("usage: " + std::string(bridge.name) + " INPUT OUTPUT [CORRECT]");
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
    say(j.judge_message);  // it opens with the verdict
    return exit_code(j.verdict);
}

}  // namespace judge
