// The Kattis output validator call: VALIDATOR INPUT ANSWER FEEDBACK_DIR with
// the team's output on standard input (team_output.h). Exit 42 accepted, 43 wrong answer;
// any other exit tells the judge that the validator failed. judgemessage.txt
// (the jury's) and teammessage.txt (safe for the team) are UTF-8 with LF.
#include <filesystem>
#include <string>

#include "front.h"
#include "checker_run.h"
#include "outcome.h"
#include "team_output.h"

namespace judge {

namespace {

constexpr int accepted_exit = 42;
constexpr int wrong_exit = 43;
constexpr int failed_exit = 1;

Judgement judge_call(const Bridge& bridge, int argc, char** argv)
{
    if (argc != 4)
        return bridge_error("usage: " + std::string(bridge.name) + " INPUT ANSWER FEEDBACK_DIR < TEAM_OUTPUT" +
                            (argc > 4 ? " (this validator takes no flags)" : ""));
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[3], ec))
        return bridge_error("feedback dir '" + shown_name(argv[3]) + "' is not a directory");
    std::string error;
    double seconds = 0;
    if (!time_limit_setting(seconds, error))
        return bridge_error(error);
    TeamOutput team_output;
    switch (team_output.take_standard_input(max_contestant_output, seconds, error)) {
    case TeamOutput::Taken::failed: return bridge_error(error);
    case TeamOutput::Taken::too_large:
        return contestant_verdict(Verdict::presentation, says::too_large,
                                  "the team output is larger than 128 MiB");
    case TeamOutput::Taken::ready: break;
    }
    return judge_files(bridge.task, argv[1], team_output.path());
}

// in_dir: the file name in dir, as std::filesystem::path joins them. On
// POSIX that is a slash between them unless dir is empty or ends in one;
// the path class would parse the whole name for it.
std::string in_dir(const std::string& dir, const char* name)
{
#ifdef _WIN32
    return (std::filesystem::path(dir) / name).string();
#else
    return dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
#endif
}

// write_feedback: false when either file cannot be written.
bool write_feedback(const std::string& dir, const Judgement& j, std::string& error)
{
    return write_file(in_dir(dir, "judgemessage.txt"), j.judge_message + "\n", error) &&
           write_file(in_dir(dir, "teammessage.txt"), j.contestant_message + "\n", error);
}

}  // namespace

int kattis_front(const Bridge& bridge, int argc, char** argv)
{
    Judgement j = judge_call(bridge, argc, argv);
    std::string error;
    bool feedback_written = argc == 4 && write_feedback(argv[3], j, error);
    if (argc == 4 && !feedback_written && j.verdict != Verdict::judge_error) {
        j = bridge_error("feedback dir: " + error);
        // The jury's file may have been written before the team's failed:
        // it must not keep a verdict the exit code takes back.
        write_file(in_dir(argv[3], "judgemessage.txt"), j.judge_message + "\n", error);
    }
    say(j.judge_message);  // it opens with the verdict
    switch (j.verdict) {
    case Verdict::accepted: return accepted_exit;
    case Verdict::wrong:
    case Verdict::presentation: return wrong_exit;
    case Verdict::judge_error: break;
    }
    return failed_exit;
}

}  // namespace judge
