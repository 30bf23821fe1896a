// What a picture says about an answer is what the checker says: each
// answer of a table is judged by the built checker and drawn by the tool,
// and the picture's verdict is the checker's last line. The marks on the
// answer's stones and points are checked on small inputs where they are
// known by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <regex>
#include <string>

#include "drawing_support.h"

namespace {

// utf8: the checkers' OEM bytes for their few letters beyond ASCII.
std::string utf8(const std::string& oem)
{
    std::string out;
    for (unsigned char c : oem)
        out += c == 0x84 ? "ä" : c == 0x94 ? "ö" : c == 0x81 ? "ü" : c == 0xE4 ? "õ" : std::string(1, static_cast<char>(c));
    return out;
}

// checker_verdict: the checker's last line; a mismatch of the stones task
// is its two values, "best / answer"; a stop is its first words.
std::string checker_verdict(const std::string& task, const std::string& input, const std::string& answer)
{
    TempDir dir;
    dir.write("input", input);
    dir.write("answer", answer);
    ChildResult run = run_child({bin(task + "_check"), "input", "answer"}, dir.path().string());
    EXPECT_EQ(run.spawn_error, 0) << "the checker did not start";
    EXPECT_EQ(run.signal, 0) << "the checker was ended by a signal";
    std::string out = utf8(run.out);
    if (out.rfind("Runtime error ", 0) == 0 || out.find("\r\nRuntime error ") != std::string::npos) {
        size_t at = out.find("Runtime error ");
        return out.substr(at, out.find(" at ", at) - at);
    }
    std::vector<std::string> lines;
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find("\r\n", at);
        lines.push_back(out.substr(at, end - at));
        at = end == std::string::npos ? out.size() : end + 2;
    }
    bool two_values = lines.size() >= 2 && std::regex_match(lines.back(), std::regex("-?[0-9]+\\.[0-9]{2}")) &&
                      std::regex_match(lines[lines.size() - 2], std::regex("-?[0-9]+\\.[0-9]{2}"));
    return two_values ? lines[lines.size() - 2] + " / " + lines.back() : lines.empty() ? "" : lines.back();
}

// bridge_reason: the jury's reason the Kattis judge executable gives the
// answer, the first line of its judgemessage.txt after the verdict's name.
std::string bridge_reason(const std::string& task, const std::string& input, const std::string& answer)
{
    TempDir dir;
    dir.write("input", input);
    std::filesystem::create_directory(dir.path() / "feedback");
    run_child({bin(task + "_kattis"), "input", "input", "feedback"}, dir.path().string(), &answer);
    std::ifstream in(dir.path() / "feedback" / "judgemessage.txt", std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line.substr(line.find(": ") == std::string::npos ? 0 : line.find(": ") + 2);
}

std::string unescaped(std::string text)
{
    for (auto [entity, c] : {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
            text.replace(at, std::string(entity).size(), c);
    return text;
}

struct Judged {
    const char* name;
    const char* answer;
};

// The picture's verdict is the checker's line, glossed in the bridge's own
// words: "checker: LINE — REASON".
void expect_checker_verdict(const std::string& task, const std::string& input, const Judged& a)
{
    SCOPED_TRACE(task + ": " + a.name);
    std::string answer = a.answer;
    Drawn d = draw(task, input, &answer);
    ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
    std::string verdict = desc_field(d.svg(), "verdict");
    EXPECT_EQ(verdict, checker_verdict(task, input, answer));
    std::string gloss = "checker: " + verdict + " — " + bridge_reason(task, input, answer);
    EXPECT_NE(unescaped(d.svg()).find(gloss), std::string::npos) << gloss;
}

const char* three_stones = "3\n0 2 10\n3 2 10\n2 0 7\n";

TEST(DrawingVerdict, StonesCaptionSaysWhatTheCheckerSays)
{
    const Judged rows[] = {
        {"best answer", "3\n1 2 3\n"},
        {"out of order", "3\n3 1 2\n"},
        {"the chain without the stone within", "2\n1 2\n"},
        {"nothing listed", "0\n"},
        {"negative count", "-4\n"},
        {"out of range", "1\n4\n"},
        {"zero", "1\n0\n"},
        {"repeated", "3\n2 1 2\n"},
        {"the count's line is skipped", "2 1 3\n1 2\n"},
        {"fewer numbers, a line end after", "3\n1 2\n"},
        {"fewer numbers, none after", "3\n1 2"},
        {"malformed number", "2\n1 x\n"},
        {"hexadecimal and a plus", "2\n$1 +2\n"},
        {"empty file", ""},
    };
    for (const Judged& a : rows)
        expect_checker_verdict("stones", three_stones, a);
}

const char* seven_segments = "7\n0 0 4 4\n0 4 4 0\n4 0 8 0\n6 0 6 3\n10 0 14 0\n12 0 16 0\n20 20 20 20\n";

TEST(DrawingVerdict, ComponentsCaptionSaysWhatTheCheckerSays)
{
    const Judged rows[] = {
        {"accepted", "3\n0 0\n10 0\n20 20\n"},
        {"accepted in any order, CR LF", "3\r\n20 20\r\n16 0\r\n4 4\r\n"},
        {"wrong count", "2\n0 0\n10 0\n"},
        {"wrong count before a bad point", "2\nx y\n"},
        {"unknown point", "3\n0 0\n2 2\n20 20\n"},
        {"repeated component", "3\n0 0\n8 0\n20 20\n"},
        {"low 16 bits", "3\n65536 0\n10 0\n20 20\n"},
        {"too few lines", "3\n0 0\n10 0\n"},
        {"unreadable count", "three\n"},
        {"empty file", ""},
    };
    for (const Judged& a : rows)
        expect_checker_verdict("components", seven_segments, a);
}

std::string read_source(const std::string& path)
{
    std::ifstream in(std::string(SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string without_cr(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// The kit's own examples are CR LF files, as juries' tests often are: each
// draws with the checker's verdict, and just as its LF copy draws.
TEST(DrawingVerdict, TheKitsCrLfExamplesDrawAsTheirLfCopies)
{
    int drawn = 0;
    for (const char* task : {"stones", "components"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/examples/" + task)) {
            std::string name = std::string("examples/") + task + "/" + entry.path().filename().string();
            SCOPED_TRACE(name);
            std::string input = read_source(name + "/input"), answer = read_source(name + "/answer");
            ASSERT_NE(input.find("\r\n"), std::string::npos) << "the example is no CR LF file";
            Drawn d = draw(task, input, &answer);
            ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
            EXPECT_EQ(d.run.err, "");
            EXPECT_EQ(desc_field(d.svg(), "verdict"), checker_verdict(task, input, answer));
            std::string lf_input = without_cr(input), lf_answer = without_cr(answer);
            EXPECT_EQ(draw(task, lf_input, &lf_answer).svg(), d.svg());
            ++drawn;
        }
    EXPECT_EQ(drawn, 6) << "the examples' folders";
}

// random_answer: answer bytes of the kinds the checkers' reading rules
// treat each in their own way: numbers near the limits of both tasks, signs,
// base prefixes, blanks, TABs, CR, LF, a lone CR, junk, and an end of file
// right after a digit or after a separator.
std::string random_answer(std::mt19937& random, bool components)
{
    const char* plain[] = {"1", "2", "3", "0", " ", " ", "\n", "\r\n"};
    const char* odd[] = {"4", "-1", "+2", "$1", "&3", "%10", "8", "10", "16", "20", "65536", "65556", "2147483648",
                         "-2147483648", "x", "1a", "\t", "\r", "\n\n"};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::string text = std::to_string(pick(3) ? 3 : pick(6)) + (pick(4) ? "\n" : " ");
    if (components)  // points of the test's components, in pairs, so that some answers are right
        for (int k = pick(5); k > 0; --k)
            text += pick(3) == 0 ? "0 0\n" : pick(2) ? "10 0\n" : pick(2) ? "20 20\n" : "8 0\n";
    for (int k = pick(components ? 4 : 10); k > 0; --k)
        text += pick(6) ? plain[pick(static_cast<int>(std::size(plain)))] : odd[pick(static_cast<int>(std::size(odd)))];
    return text;
}

TEST(DrawingVerdict, RandomAnswersGetTheCheckersVerdict)
{
    std::mt19937 random(19);
    for (int round = 0; round < 150; ++round) {
        std::string a = random_answer(random, false), b = random_answer(random, true);
        std::string name_a = "random stones answer " + std::to_string(round), name_b = "random components answer " + std::to_string(round);
        expect_checker_verdict("stones", three_stones, Judged{name_a.c_str(), a.c_str()});
        expect_checker_verdict("components", seven_segments, Judged{name_b.c_str(), b.c_str()});
    }
}

int count(const std::string& svg, const std::string& pattern)
{
    std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(svg.begin(), svg.end(), re), std::sregex_iterator()));
}

TEST(DrawingMarks, StonesChainChargedAndFree)
{
    std::string answer = "3\n3 1 2\n";
    std::string svg = draw("stones", three_stones, &answer).svg();
    // Each stone once in the stack; the chain and the charged stones again in their lanes.
    EXPECT_EQ(count(svg, "<title>stone 1: [^<]*; in the best chain; listed, charged</title>"), 3);
    EXPECT_EQ(count(svg, "<title>stone 2: [^<]*; in the best chain; listed, charged</title>"), 3);
    EXPECT_EQ(count(svg, "<title>stone 3: centre 2, radius 0, gain 7; listed, free \\(within another listed stone\\)</title>"), 1);
    EXPECT_NE(svg.find("kivide numbrid pole kasvavas järjekorras"), std::string::npos) << "the order warning";
    EXPECT_EQ(desc_field(svg, "best"), "19.25");
    EXPECT_EQ(desc_field(svg, "answer"), "19.25");
}

TEST(DrawingMarks, StonesTwinOfTheChainIsExplained)
{
    // Equal intervals: the checker's pass charges stone 2 and frees stone 1
    // within it, where the best chain pays for stone 1.
    const char* twins = "3\n5 2 30\n5 2 0\n20 0 -100000\n";
    std::string both = "2\n1 2\n", chain = "1\n1\n";
    std::string svg = unescaped(draw("stones", twins, &both).svg());
    EXPECT_EQ(desc_field(svg, "verdict"), "OK");
    EXPECT_NE(svg.find(">equal intervals, one join cost: the answer pays for stone 2 in place of the chain's 1<"),
              std::string::npos);
    EXPECT_EQ(count(svg, "<title>stone 2: [^<]*listed, charged; pays the join cost where the best chain pays for stone 1, "
                         "of the same interval</title>"), 2) << "in the stack and in the lane";
    std::string plain = draw("stones", twins, &chain).svg();
    EXPECT_EQ(desc_field(plain, "verdict"), "OK");
    EXPECT_EQ(plain.find("equal intervals"), std::string::npos);
}

TEST(DrawingMarks, ComponentsRightUnknownAndRepeat)
{
    // The checker stops at the unknown point; the drawing marks every point.
    std::string answer = "3\n0 0\n2 2\n8 0\n";
    std::string svg = draw("components", seven_segments, &answer).svg();
    EXPECT_EQ(count(svg, "<title>answer point 1: 0, 0, right</title>"), 1);
    EXPECT_EQ(count(svg, "<title>answer point 2: 2, 2, unknown point</title>"), 1);
    EXPECT_EQ(count(svg, "<title>answer point 3: 8, 0, repeated component</title>"), 1);
    EXPECT_EQ(desc_field(svg, "verdict"), "Tundmatu punkt 2, 2");
    // The checker's numbering: segment 1's component is 1, the point at (20, 20) is component 3.
    EXPECT_EQ(count(svg, "<title>segment 1: [^<]*component 1</title>"), 2);
    EXPECT_EQ(count(svg, "<title>segment 7: \\(20, 20\\) to \\(20, 20\\), component 3</title>"), 1);
}

}  // namespace
