// Running the task tools and the checkers as child processes on real files:
// an input in a temp folder, the solver's answer beside it, and the
// checker's verdict on the pair.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child.h"
#include "temp_dir.h"

// tool: the full path of a built program.
inline std::string tool(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name; }

// run_tool runs a built program with `input` on standard input.
inline ChildResult run_tool(const std::string& name, const std::string& input, const std::vector<std::string>& args = {})
{
    std::vector<std::string> argv{tool(name)};
    argv.insert(argv.end(), args.begin(), args.end());
    TempDir cwd;
    return run_child(argv, cwd.path().string(), &input);
}

// run_tool_messages runs a built program with `input` on standard input and
// its standard error joined to its standard output, where a validator's
// message goes.
inline ChildResult run_tool_messages(const std::string& name, const std::string& input)
{
    TempDir cwd;
    return run_child({"/bin/sh", "-c", "exec \"$0\" 2>&1", tool(name)}, cwd.path().string(), &input);
}

// Judged: what the checker said about the solver's answer to one input.
struct Judged {
    ChildResult solver, checker;
};

inline Judged solve_and_check(const std::string& task, const std::string& input)
{
    TempDir dir;
    Judged j;
    j.solver = run_tool(task + "_solve", input);
    dir.write("input", input);
    dir.write("answer", j.solver.out);
    j.checker = run_child({tool(task + "_check"), "input", "answer"}, dir.path().string());
    return j;
}

// expect_generated_accepted runs every generator shape at every size through
// the built programs, as a judge does: generated, validated (42), solved, and
// judged by the checker, which must exit 0 with `verdict`. Sizes of 1000 take
// two seeds, smaller ones `small_seeds`.
inline void expect_generated_accepted(const std::string& task, const std::vector<std::string>& shapes,
                                      const std::vector<int>& sizes, int small_seeds, const std::string& verdict)
{
    for (const std::string& shape : shapes)
        for (int n : sizes)
            for (int seed = 1; seed <= (n == 1000 ? 2 : small_seeds); ++seed) {
                SCOPED_TRACE(shape + " seed " + std::to_string(seed) + " N " + std::to_string(n));
                ChildResult input = run_tool(task + "_generate", "", {shape, std::to_string(seed), std::to_string(n)});
                ASSERT_EQ(input.exit_code, 0);
                ASSERT_EQ(run_tool(task + "_validate", input.out).exit_code, 42);
                Judged j = solve_and_check(task, input.out);
                ASSERT_EQ(j.solver.exit_code, 0);
                EXPECT_EQ(j.checker.exit_code, 0);
                EXPECT_EQ(j.checker.out, verdict);
            }
}

// expect_validator_says runs the task's input validator on `input`: exit 43
// with exactly `message`, or with no message exit 42, and then the checker
// must judge the solver's answer to it with `verdict`, since a valid input is
// one the checker can judge.
inline void expect_validator_says(const std::string& task, const std::string& input, const char* message,
                                  const std::string& verdict)
{
    ChildResult v = run_tool_messages(task + "_validate", input);
    EXPECT_EQ(v.exit_code, message ? 43 : 42);
    EXPECT_EQ(v.out, message ? message : "");
    if (!message) {
        Judged j = solve_and_check(task, input);
        EXPECT_EQ(j.checker.exit_code, 0);
        EXPECT_EQ(j.checker.out, verdict);
    }
}
