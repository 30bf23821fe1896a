// The pictures of long words and of large tests, looked at as a jury looks:
// rendered to PNG with nothing cut at the edges, and at N = 1000 the
// components told apart, the axes, the answer's marks and a far point.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "drawing_support.h"

namespace {

// ---- No text is cut: the picture is as large as its words ----
struct Worded {
    const char* name;
    const char* task;
    // Held as strings, not pointers, because one row stores what generated() and solved() return.
    // The answer is handed to the tool in every row.
    std::string input, answer;
};

// edge_clear: nothing drawn on the last two columns and rows of the PNG.
ChildResult edge_clear(const std::string& svg)
{
    TempDir dir;
    std::string file = dir.write("picture.svg", svg);
    // The relative name lands in the temporary folder, which is also the working folder of the
    // script below, so both speak of the same PNG. The folder must live until that script has
    // ended.
    run_child({"rsvg-convert", "-o", "picture.png", file}, dir.path().string());
    return run_child({"/usr/bin/python3", std::string(SOURCE_DIR) + "/tests/drawing/edge_clear.py", "picture.png"},
                     dir.path().string());
}

// Three components: segments 1 to 4 hang together through the crossing at (2, 2) and the touches
// at (4, 0) and (6, 0), 5 and 6 overlap from 12 to 14, and 7 is a lone point.
const char* seven = "7\n0 0 4 4\n0 4 4 0\n4 0 8 0\n6 0 6 3\n10 0 14 0\n12 0 16 0\n20 20 20 20\n";

TEST(DrawingFits, LongCaptionsAndLabelsAreNeverCut)
{
    REQUIRE_TOOL("rsvg-convert");
    std::string random = generated("stones", "random", 1000);
    // Each row forces long words near an edge. Stone 3 spans 181..187 and is the rightmost,
    // listing 3 before 1 brings the order warning, and two stones on 3..7 are the twins. The far
    // point lies thousands of units from segments that stay within 0..20.
    const Worded rows[] = {
        {"a label at the right end, the order warning", "stones", "3\n0 2 5\n10 1 -2000000000\n184 3 861321\n", "2\n3 1\n"},
        {"a stop with where it stopped", "stones", "3\n0 2 5\n10 1 -2000000000\n184 3 861321\n", "3\n1 x\n"},
        {"an equal-interval twin", "stones", "3\n5 2 30\n5 2 0\n20 0 -100000\n", "2\n1 2\n"},
        {"the longest count fault", "components", seven, "-32768\n"},
        {"a point far away", "components", seven, "3\n0 0\n10 0\n30000 -30000\n"},
        {"stones at N = 1000", "stones", random, solved("stones", random)},
    };
    for (const Worded& w : rows)
        for (bool figure : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (figure ? ", --figure" : ""));
            Drawn d = draw(w.task, w.input, &w.answer, figure);
            ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
            ChildResult edge = edge_clear(d.svg());
            EXPECT_EQ(edge.exit_code, 0) << edge.out;
        }
}

// ---- At N = 1000: the components apart, the axes, the segments seen ----
TEST(DrawingLarge, ComponentsAtN1000KeepTheLargestApartAndNamed)
{
    std::string input = generated("components", "general", 1000), answer = solved("components", input);
    std::string svg = draw("components", input, &answer).svg();
    // Each component's colour, from its segments' endpoints; and its size.
    std::map<int, std::set<std::string>> colours;
    std::map<int, int> dots;
    // Ties a dot's fill to the component in its title. The fill must be the last attribute, in six
    // lower-case hex digits, with the title right behind it; if the drawing changes that order
    // nothing matches and the size check below fails.
    std::regex dot("<circle [^>]*fill=\"(#[0-9a-f]{6})\"><title>segment [0-9]+: [^<]*component ([0-9]+)</title>");
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), dot); m != std::sregex_iterator(); ++m) {
        colours[std::stoi((*m)[2])].insert((*m)[1]);
        ++dots[std::stoi((*m)[2])];
    }
    // Also guards the loop below, which reads the first ten entries of by_size.
    ASSERT_GT(colours.size(), 10u);
    std::vector<std::pair<int, int>> by_size;
    // The count is negated so that a plain ascending sort puts the largest first, and equal sizes
    // go by the smaller component number.
    for (auto [c, n] : dots)
        by_size.emplace_back(-n, c);
    std::sort(by_size.begin(), by_size.end());
    std::set<std::string> largest;
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(colours[by_size[k].second].size(), 1u) << "one colour for a component";
        largest.insert(*colours[by_size[k].second].begin());
    }
    // The set drops repeats, so two of the ten sharing a colour would leave nine.
    EXPECT_EQ(largest.size(), 10u) << "the ten largest components share colours";
    // Halving turns dots into segments, one dot for each end: a stored -12 gives 6 segments.
    std::string name = "component " + std::to_string(by_size[0].second) + ", " + std::to_string(-by_size[0].first / 2) + " segments";
    EXPECT_NE(svg.find(">" + name + "<"), std::string::npos) << "the largest is not named: " << name;
    // Axes with round numbers over the whole 16-bit range.
    for (const char* tick : {">-30000<", ">0<", ">30000<"})
        EXPECT_NE(svg.find(tick), std::string::npos) << tick;
}

TEST(DrawingLarge, AThousandAnswerMarksAreSmallAndFewAreNot)
{
    std::regex ring("<circle [^>]*r=\"([0-9.]+)\" fill=\"none\" stroke=\"#1b8a3a\"[^>]*><title>answer point");
    // Returns one radius for each answer mark, so the length of the list is also the number of
    // marks.
    auto rings = [&ring](const std::string& svg) {
        std::vector<double> r;
        for (auto m = std::sregex_iterator(svg.begin(), svg.end(), ring); m != std::sregex_iterator(); ++m)
            r.push_back(std::stod((*m)[1]));
        return r;
    };
    std::string apart = generated("components", "apart", 1000), all = solved("components", apart);
    std::vector<double> thousand = rings(draw("components", apart, &all).svg());
    // One mark for each of the 1000 segments shows that none joins another, which makes this the
    // crowded case.
    ASSERT_EQ(thousand.size(), 1000u);
    for (double r : thousand)
        EXPECT_LE(r, 4.0);
    std::string random = generated("components", "random", 1000), few = solved("components", random);
    std::vector<double> some = rings(draw("components", random, &few).svg());
    // An empty list would let the loop over the radii pass without checking anything.
    ASSERT_FALSE(some.empty());
    ASSERT_LT(some.size(), 20u) << "the random shape's components are few";
    for (double r : some)
        EXPECT_GE(r, 7.0);
}

TEST(DrawingLarge, AFarAnswerPointLeavesTheSegmentsTheirRoom)
{
    // The two answers differ only in their third point, so any change in the segments' scale comes
    // from the far one.
    std::string near = "3\n0 0\n10 0\n20 20\n", far = "3\n0 0\n10 0\n30000 -30000\n";
    std::string near_svg = draw("components", seven, &near).svg(), far_svg = draw("components", seven, &far).svg();
    // Segment 5, (10, 0) to (14, 0), as long in both pictures.
    auto length = [](const std::string& svg) {
        std::smatch m;
        // Segment 5 is level, so the difference of the two x values is its whole length. The line
        // must be followed directly by the dot that names the segment, and -1 means it was not
        // found.
        std::regex five("<polyline points=\"([0-9.]+),[0-9.]+ ([0-9.]+),[0-9.]+\"[^>]*/>\n<circle [^>]*><title>segment 5:");
        return std::regex_search(svg, m, five) ? std::stod(m[2]) - std::stod(m[1]) : -1.0;
    };
    // Needed before the equality below, which two missing segments, both -1, would satisfy.
    EXPECT_GT(length(near_svg), 100);
    EXPECT_EQ(length(far_svg), length(near_svg));
    EXPECT_NE(far_svg.find("<title>answer point 3: 30000, -30000, unknown point; far from the segments, drawn at the edge</title>"),
              std::string::npos);
    EXPECT_NE(far_svg.find(">the whole plane<"), std::string::npos) << "no inset";
    EXPECT_NE(far_svg.find(">far from the segments: at the edge, and in the whole plane<"), std::string::npos) << "no legend";
    // The inset belongs to the far point alone; an ordinary answer must not bring it in.
    EXPECT_EQ(near_svg.find(">the whole plane<"), std::string::npos);
}

}  // namespace
