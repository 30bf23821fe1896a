// The compact form a statement prints (--figure), read back from the SVG:
// every segment at its true length and angle with one scale for both axes,
// a cut only where no segment's range lies, no title lines, and text as
// large as in the full picture on a smaller canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "drawing_support.h"

namespace {

// Ends: a segment's coordinates (from its dots' titles) and its dots.
struct Ends {
    int x1, y1, x2, y2;
    std::vector<std::pair<double, double>> at;
};

std::map<int, Ends> segments_drawn(const std::string& svg)
{
    std::map<int, Ends> out;
    std::regex dot(R"re(<circle cx="([-\d.]+)" cy="([-\d.]+)"[^>]*><title>segment (\d+): \((-?\d+), (-?\d+)\) to \((-?\d+), (-?\d+)\))re");
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), dot); m != std::sregex_iterator(); ++m) {
        Ends& e = out[std::stoi((*m)[3])];
        e.x1 = std::stoi((*m)[4]), e.y1 = std::stoi((*m)[5]), e.x2 = std::stoi((*m)[6]), e.y2 = std::stoi((*m)[7]);
        e.at.emplace_back(std::stod((*m)[1]), std::stod((*m)[2]));
    }
    return out;
}

double attribute(const std::string& svg, const std::string& name)
{
    std::smatch m;
    std::regex_search(svg, m, std::regex(name + "=\"([\\d.]+)\""));
    return m.empty() ? -1 : std::stod(m[1]);
}

double smallest_font(const std::string& svg)
{
    double least = 1e9;
    std::regex size(R"re(font-size="([\d.]+)")re");
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), size); m != std::sregex_iterator(); ++m)
        least = std::min(least, std::stod((*m)[1]));
    return least;
}

// Every segment's dots lie as far apart, along each axis, as one scale
// times its coordinates' difference (y upwards); one decimal in the SVG.
double one_scale(const std::map<int, Ends>& drawn)
{
    double scale = -1;
    int longest = 0;
    for (const auto& [k, e] : drawn)
        if (std::max(std::abs(e.x2 - e.x1), std::abs(e.y2 - e.y1)) > longest && e.at.size() == 2) {
            longest = std::max(std::abs(e.x2 - e.x1), std::abs(e.y2 - e.y1));
            scale = std::max(std::abs(e.at[1].first - e.at[0].first), std::abs(e.at[1].second - e.at[0].second)) / longest;
        }
    for (const auto& [k, e] : drawn) {
        if (e.at.size() != 2)
            continue;
        SCOPED_TRACE("segment " + std::to_string(k));
        EXPECT_NEAR(e.at[1].first - e.at[0].first, scale * (e.x2 - e.x1), 0.21);
        EXPECT_NEAR(e.at[0].second - e.at[1].second, scale * (e.y2 - e.y1), 0.21);
    }
    return scale;
}

std::string read_source(const std::string& path)
{
    std::ifstream in(std::string(SOURCE_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const char* seven = "7\n0 0 4 4\n0 4 4 0\n4 0 8 0\n6 0 6 3\n10 0 14 0\n12 0 16 0\n20 20 20 20\n";

TEST(DrawingFigure, EverySegmentKeepsItsLengthAndAnglesAtOneScale)
{
    std::vector<std::string> inputs{
        seven,
        "3\n-30000 -30000 -29990 -29980\n30000 30000 30010 30000\n0 0 0 5\n",  // cut on both axes
        "2\n-32768 -32768 32767 32767\n-32768 32767 32767 -32768\n",
        "1\n7 7 7 7\n",
        "0\n",
    };
    for (const char* shape : {"tiny", "random", "wide", "collinear"})
        inputs.push_back(generated("components", shape, shape[0] == 't' ? 30 : 1000));
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 60));
        Drawn d = draw("components", input, nullptr, true);
        ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
        std::map<int, Ends> drawn = segments_drawn(d.svg());
        ASSERT_EQ(drawn.size(), static_cast<size_t>(std::stoi(input))) << "a segment without its dots";
        one_scale(drawn);
        // Order along each axis is kept across the cuts too.
        std::vector<std::pair<int, double>> xs, ys;
        for (const auto& [k, e] : drawn)
            xs.emplace_back(e.x1, e.at[0].first), ys.emplace_back(e.y1, e.at[0].second);
        std::sort(xs.begin(), xs.end()), std::sort(ys.begin(), ys.end());
        for (size_t i = 1; i < xs.size(); ++i) {
            ASSERT_LE(xs[i - 1].second, xs[i].second + 0.05);
            ASSERT_GE(ys[i - 1].second + 0.05, ys[i].second) << "y upwards";
        }
    }
}

TEST(DrawingFigure, AnEmptyStretchIsCutWhereNoSegmentLies)
{
    Drawn d = draw("components", seven, nullptr, true);
    ASSERT_EQ(d.run.exit_code, 0) << d.run.err;
    std::map<int, Ends> drawn = segments_drawn(d.svg());
    // x spans 0..20 over the plane's 360 pixels; y keeps 0..4 and 20 only.
    EXPECT_NEAR(one_scale(drawn), 18, 0.01);
    double top = drawn[1].at[1].second, ring = drawn[7].at[0].second;
    EXPECT_NEAR(drawn[1].at[0].second - top, 4 * 18, 0.05);
    EXPECT_LT(top - ring, 40) << "the stretch from 4 to 20 drawn at its length";
    std::smatch cut;
    std::string svg = d.svg();
    ASSERT_TRUE(std::regex_search(svg, cut, std::regex(R"re(<line x1="[\d.]+" y1="([\d.]+)" x2="[\d.]+" y2="[\d.]+"[^>]*stroke="#ccc"[^>]*stroke-dasharray)re")))
        << "no cut across the plane";
    EXPECT_GT(std::stod(cut[1]), ring);
    EXPECT_LT(std::stod(cut[1]), top);
    // A stretch of 2 on an axis 20 long is drawn as it is, not cut.
    Drawn close = draw("components", "2\n0 0 10 10\n12 0 20 3\n", nullptr, true);
    EXPECT_EQ(close.svg().find("stroke=\"#ccc\""), std::string::npos) << "a short stretch cut";
}

TEST(DrawingFigure, NoTitleAndTheSameTextOnASmallerCanvas)
{
    for (const char* task : {"stones", "components"}) {
        SCOPED_TRACE(task);
        std::string input = read_source(std::string("packages/") + task + "/sample/1.in"), answer = solved(task, input);
        Drawn full = draw(task, input), figure = draw(task, input, nullptr, true);
        ASSERT_EQ(figure.run.exit_code, 0) << figure.run.err;
        EXPECT_EQ(figure.svg().find(": N = "), std::string::npos) << "the title stays";
        EXPECT_NE(full.svg().find(": N = "), std::string::npos);
        EXPECT_GE(smallest_font(figure.svg()), smallest_font(full.svg()));
        EXPECT_LT(attribute(figure.svg(), "width"), 0.7 * attribute(full.svg(), "width"));
        EXPECT_EQ(desc_field(figure.svg(), "n"), desc_field(full.svg(), "n"));
        // With an answer the figure still says what the checker makes of it.
        Drawn answered = draw(task, input, &answer, true);
        EXPECT_NE(answered.svg().find("checker: "), std::string::npos);
        EXPECT_EQ(answered.svg().find(": N = "), std::string::npos);
    }
}

}  // namespace
