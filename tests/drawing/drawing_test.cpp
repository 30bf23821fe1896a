// The drawing tools as a jury uses them: the golden pictures of the first
// samples, every picture of a table of inputs parsed as XML and rendered by
// rsvg-convert without a word, the same bytes on every run, and the inputs
// a tool refuses with the validator's line and reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_support.h"

namespace {

// Draws inputs with the two tools through draw() and judges the exit code, the error text and the
// SVG bytes. Inputs are literals, generated() shapes or sample files read through source(), and
// expected pictures are files compared as whole strings. Most tests walk a table, with
// SCOPED_TRACE naming the row when a check fails. An ASSERT ends the whole test where going on
// would tell nothing, while an EXPECT lets the later rows run. The tests share no state, so they
// can run alone or in any order.
std::string read_file(const std::string& path)
{
    // Binary mode keeps CR and LF as they are on disk, which the byte comparisons rely on. A path
    // that cannot be opened gives an empty string here, not an error, so callers that need content
    // must check for it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string source(const std::string& path) { return read_file(std::string(SOURCE_DIR) + "/" + path); }

// ---- Golden pictures: the design, held byte for byte ----
// A change to the drawing that is meant rewrites them:
//   build/default/bin/stones_draw packages/stones/sample/1.in tests/drawing/golden/stones-1.answer
struct Golden {
    const char* task;
    const char* answer;  // under tests/drawing/golden, or nullptr
    const char* picture;
};

TEST(DrawingGolden, FirstSamplesDrawAsDesigned)
{
    // Each task draws the same sample twice, without and with an answer, so a change that touches
    // only the answer's marks shows up in just one of the pair.
    const Golden rows[] = {
        {"stones", nullptr, "stones-1.svg"},
        {"stones", "stones-1.answer", "stones-1-answer.svg"},
        {"components", nullptr, "components-1.svg"},
        {"components", "components-1.answer", "components-1-answer.svg"},
    };
    for (const Golden& g : rows) {
        SCOPED_TRACE(g.picture);
        std::string input = source(std::string("packages/") + g.task + "/sample/1.in");
        // The empty string is only a placeholder. Without an answer draw() gets nullptr, because a
        // pointer to an empty string would mean an answer file with nothing in it, which is a
        // different picture.
        std::string answer = g.answer ? source(std::string("tests/drawing/golden/") + g.answer) : "";
        Drawn d = draw(g.task, input, g.answer ? &answer : nullptr);
        // Comes before the comparison so that a failed run shows the tool's own message and not a
        // difference of two whole pictures.
        ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
        EXPECT_EQ(d.svg(), source(std::string("tests/drawing/golden/") + g.picture));
    }
}

// ---- Every picture is sound XML that renders without a warning ----
struct Case {
    std::string name, task, input;
};

std::vector<Case> cases()
{
    // A stone is centre, radius, gain, and a segment is x1, y1, x2, y2. The 32-bit row reaches
    // both ends exactly: -2147437307 - 46340 = -2147483647 and 2147437307 + 46340 = 2147483647.
    // Among the equal intervals three stones span 3..7 and the fourth is the point 5 inside them.
    std::vector<Case> v{
        {"no stones", "stones", "0\n"},
        {"one point stone", "stones", "1\n0 0 5\n"},
        {"the 32-bit ends", "stones", "3\n-2147437307 46340 2147483647\n2147437307 46340 -5\n0 0 0\n"},
        {"equal intervals", "stones", "4\n5 2 1\n5 2 -1\n5 2 0\n5 0 3\n"},
        {"no segments", "components", "0\n"},
        {"one point", "components", "1\n7 7 7 7\n"},
        {"the 16-bit corners", "components", "2\n-32768 -32768 32767 32767\n-32768 32767 32767 -32768\n"},
        {"a vertical line", "components", "2\n0 -5 0 5\n0 6 0 9\n"},
    };
    for (const char* shape : {"random", "shared", "touching", "nested", "equal", "chain", "wide", "limits"})
        for (int n : {1, 1000})
            v.push_back({std::string(shape) + " " + std::to_string(n), "stones", generated("stones", shape, n)});
    for (const char* shape : {"tiny", "random", "wide", "collinear"})
        for (int n : {1, 1000})
            v.push_back({std::string(shape) + " " + std::to_string(n), "components", generated("components", shape, n)});
    for (const char* task : {"stones", "components"})
        for (int k = 1; k <= 2; ++k)
            v.push_back({std::string("sample ") + std::to_string(k), task,
                         source(std::string("packages/") + task + "/sample/" + std::to_string(k) + ".in")});
    // 8 rows by hand, 16 generated for stones, 8 for components and 4 samples make 36 cases. The
    // test below draws each in four forms, twice over, so a new row costs eight runs of a tool.
    return v;
}

TEST(DrawingRenders, EveryPictureParsesAndRendersWithoutAWarning)
{
    REQUIRE_TOOL("rsvg-convert");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.task + ": " + c.name);
        // Even the smallest input is "0\n", so an empty one means a sample that could not be read
        // or a generator that gave nothing.
        ASSERT_FALSE(c.input.empty());
        // Solved once, outside the loops, so that the full picture and the figure mark the same
        // answer and the pointer to it stays valid for both.
        std::string answer = solved(c.task, c.input);
        for (bool figure : {false, true})
            for (const std::string* a : std::vector<const std::string*>{nullptr, &answer}) {
                SCOPED_TRACE(figure ? "--figure" : "the full picture");
                Drawn d = draw(c.task, c.input, a, figure);
                ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
                // Exit code 0 is not enough: a tool that draws but prints a warning fails too.
                EXPECT_EQ(d.run.err, "");
                Looked l = look_at(d.svg());
                EXPECT_EQ(l.parse.exit_code, 0) << "not XML";
                EXPECT_EQ(l.render.exit_code, 0);
                EXPECT_EQ(l.render.err, "") << "rsvg-convert warned";
                // A floor on the PNG's size, since the exit code alone does not show that an image
                // of some substance was written.
                EXPECT_GT(l.png_size, 1000u);
                // Same arguments again, compared byte for byte. Without this a picture that
                // depends on, say, the order of a hash table could match its golden file on one
                // run and miss it on the next.
                EXPECT_EQ(draw(c.task, c.input, a, figure).svg(), d.svg()) << "a second run drew other bytes";
            }
    }
}

// ---- A file the tool cannot draw: a clear message, no picture ----
struct Refused {
    const char* task;
    std::string input;
    const char* why;  // after "TOOL: INPUT: "
};

TEST(DrawingRefuses, WhatTheBridgesJuryInputCheckRefusesWithItsLineAndReason)
{
    const Refused rows[] = {
        {"stones", "", "line 1: the file ends where an integer is due: expected 1, found 0"},
        {"stones", "2\n0 1 5\n", "line 3: the file ends where an integer is due: expected 3, found 0"},
        {"stones", "1001\r\n", "line 1: N = 1001 is outside 0..1000"},
        {"stones", "1\r\n0 -1 5\r\n", "line 2: radius -1 is negative"},
        {"stones", "1\n0 1 x\n", "line 2: \"x\" is not a decimal integer"},
        {"stones", "1\n0 1 5\n7\n", "line 3: text after the last record"},
        {"stones", "1\n0 1 5 7\n", "line 2: text after the record's last integer on its line (the checker skips it)"},
        {"stones", "1\n0 46341 0\n", "line 2: radius 46341 is above 46340: its square leaves 32 bits"},
        {"stones", "2\n0 1 2147483647\n5 1 1\n", "line 3: the positive gains so far add up to 2147483648, above 2147483647"},
        {"components", "1\n0 0 1\n", "line 3: the file ends where an integer is due: expected 4, found 3"},
        {"components", "1\r0 0 1 32768\r", "line 2: 32768 is out of range -32768..32767"},
        {"components", "-1\n", "line 1: N = -1 is outside 0..1000"},
    };
    for (const Refused& r : rows) {
        SCOPED_TRACE(std::string(r.task) + ": " + r.why);
        Drawn d = draw(r.task, r.input);
        EXPECT_EQ(d.run.exit_code, 1);
        EXPECT_EQ(d.svg(), "") << "a broken picture";
        std::string tool = std::string(r.task) + "_draw: ";
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the tool's name.
        ASSERT_EQ(d.run.err.rfind(tool, 0), 0u) << d.run.err;
        // The folder before "/input: " is temporary and differs between runs, so it is left out.
        // The closing line break makes sure the reason ends there, with nothing added.
        EXPECT_NE(d.run.err.find(std::string("/input: ") + r.why + "\n"), std::string::npos) << d.run.err;
    }
}

TEST(DrawingRefuses, MissingFilesAndWrongUsage)
{
    TempDir dir;
    // "0\n" is a valid input for both tasks, so whatever fails below comes from the other
    // argument.
    std::string input = dir.write("input", "0\n");
    for (const char* task : {"stones", "components"}) {
        SCOPED_TRACE(task);
        std::string tool = bin(std::string(task) + "_draw");
        ChildResult missing = run_child({tool, "nothing-here"}, dir.path().string(), nullptr, Output::file, true);
        EXPECT_EQ(missing.exit_code, 1);
        EXPECT_EQ(missing.err, std::string(task) + "_draw: nothing-here: cannot be opened\n");
        ChildResult no_answer = run_child({tool, input, "no-answer"}, dir.path().string(), nullptr, Output::file, true);
        EXPECT_EQ(no_answer.exit_code, 1);
        EXPECT_EQ(no_answer.err, std::string(task) + "_draw: no-answer: cannot be opened\n");
        // The answer has to be opened before the first byte of the picture goes out, or a
        // half-written SVG would be left behind.
        EXPECT_EQ(no_answer.out, "");
        // A folder in either place: one line and exit 1, never an abort.
        for (const std::vector<std::string>& files : {std::vector<std::string>{dir.path().string()},
                                                      std::vector<std::string>{input, dir.path().string()}}) {
            std::vector<std::string> argv{tool};
            argv.insert(argv.end(), files.begin(), files.end());
            ChildResult folder = run_child(argv, dir.path().string(), nullptr, Output::file, true);
            EXPECT_EQ(folder.exit_code, 1);
            EXPECT_EQ(folder.err, std::string(task) + "_draw: " + dir.path().string() + ": is a folder, not a file\n");
            EXPECT_EQ(folder.out, "");
        }
        // No file, the option alone, and three files where two are the limit. The option does not
        // count as a file.
        for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"--figure"},
                                                     std::vector<std::string>{"--figure", input, input, input}}) {
            std::vector<std::string> argv{tool};
            argv.insert(argv.end(), args.begin(), args.end());
            ChildResult usage = run_child(argv, dir.path().string(), nullptr, Output::file, true);
            // Exit code 2 keeps a wrong call apart from a file that cannot be used, which gives 1.
            EXPECT_EQ(usage.exit_code, 2) << args.size() << " arguments";
            EXPECT_NE(usage.err.find("usage: " + std::string(task) + "_draw [--figure] INPUT [ANSWER]"), std::string::npos);
            EXPECT_EQ(usage.out, "");
        }
    }
}

}  // namespace
