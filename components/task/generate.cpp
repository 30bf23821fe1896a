// components_generate SHAPE SEED N > INPUT: one test input of the
// components task, the same bytes for the same arguments on every machine
// (mt19937's output is fixed by the language; the mapping to ranges is our
// own). Every coordinate lies in -32768..32767 by construction.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "generator_main.h"

namespace {

struct Segment {
    int64_t x1, y1, x2, y2;
};

constexpr int64_t lo = -32768, hi = 32767;

using Shape = std::function<std::vector<Segment>(Draw&, int)>;

// grid: endpoints on a small grid, an eighth of them of zero length, so that
// shared points, collinear overlaps and crossings are common.
std::vector<Segment> grid(Draw& d, int n, int64_t range)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
        Segment s{d(-range, range), d(-range, range), d(-range, range), d(-range, range)};
        if (d(0, 7) == 0)
            s.x2 = s.x1, s.y2 = s.y1;
        out.push_back(s);
    }
    return out;
}

// collinear: pieces of a few lines, overlapping, meeting end to end, or
// with a gap of one step.
std::vector<Segment> collinear(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
        int64_t line = d(0, 5), a = d(-60, 60), b = a + d(0, 8);
        int64_t dx = 1 + line % 3, dy = line / 3, off = 200 * line;
        out.push_back({a * dx + off, a * dy, b * dx + off, b * dy});
    }
    return out;
}

// crossing: horizontal and vertical segments of one mesh, and some apart.
std::vector<Segment> crossing(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
        int64_t k = d(-200, 200) * 10, from = d(-2000, 0), to = d(0, 2000);
        out.push_back(i % 2 ? Segment{from, k, to, k} : Segment{k, from, k, to});
        if (d(0, 9) == 0)
            out.back() = {k + 3, 5000 + i, k + 4, 5000 + i};  // short, above the mesh
    }
    return out;
}

// chain: polylines whose pieces meet end to end, in shuffled order; a few
// breaks split them into several components.
std::vector<Segment> chain(Draw& d, int n)
{
    std::vector<Segment> out;
    int64_t x = -30000, y = 0;
    for (int i = 0; i < n; ++i) {
        int64_t nx = std::min(hi, x + d(1, 50)), ny = std::clamp(y + d(-40, 40), lo, hi);
        out.push_back({x, y, nx, ny});
        x = nx, y = ny;
        if (d(0, 49) == 0)
            x += 2;  // a gap: the next piece starts a new component
    }
    d.shuffle(out);
    return out;
}

// apart: short segments on a coarse lattice, none touching another.
std::vector<Segment> apart(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
        int64_t x = (i % 40) * 1000 - 20000, y = (i / 40) * 1000 - 20000;
        out.push_back({x, y, x + d(0, 900), y + d(0, 900)});
    }
    d.shuffle(out);
    return out;
}

// general: endpoints anywhere in the range. Points in such general
// position all but never lie on another segment, so segments that meet
// cross; the long ones are where a 32-bit cross product wraps.
std::vector<Segment> general(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
        // The far end steps back the other way rather than stop at an edge,
        // where ends would gather on shared points.
        int64_t x = d(lo, hi), y = d(lo, hi), reach = d(0, 3) == 0 ? hi : 3000;
        auto step = [&](int64_t v) {
            int64_t by = d(-reach, reach);
            return v + by < lo || v + by > hi ? v - by : v + by;
        };
        int64_t x2 = step(x);
        out.push_back({x, y, x2, step(y)});
    }
    return out;
}

// extremes: segments at the edges of the range and across all of it, where
// a 32-bit cross product would wrap and turn its sign.
std::vector<Segment> extremes(Draw& d, int n)
{
    std::vector<Segment> out{{lo, lo, hi, hi}, {lo, hi, hi, lo}, {hi, hi, hi, hi}, {lo, lo, lo, hi}, {-32767, 32767, 32767, 32767}};
    while (static_cast<int>(out.size()) < n) {
        int64_t edge = d(0, 3);
        Segment s{d(lo, hi), d(lo, hi), d(lo, hi), d(lo, hi)};
        if (edge == 0)
            s.x1 = lo, s.x2 = hi;
        else if (edge == 1)
            s.y1 = hi, s.y2 = lo;
        out.push_back(s);
    }
    out.resize(static_cast<size_t>(n));
    return out;
}

// wrap: a segment above the main diagonal whose far end a 32-bit cross
// product puts below it (65535 * 65535 wraps to -131071), so such a test
// joins two segments that never meet; then short segments far from both,
// in pairs that meet end to end.
std::vector<Segment> wrap(Draw& d, int n)
{
    std::vector<Segment> out{{lo, lo, hi, hi}, {lo, hi, 0, hi}};
    for (int i = 2; i < n; ++i) {
        int64_t x = 2000 + (i % 30) * 1000, y = -32000 + (i / 30) * 800;
        if (i % 2)
            x = out.back().x2, y = out.back().y2;
        out.push_back({x, y, x + d(0, 250), y + d(0, 250)});
    }
    out.resize(static_cast<size_t>(n));
    return out;
}

// parallel: one slope, distinct lines, every box overlapping every other:
// all apart, the checker's slowest case.
std::vector<Segment> parallel(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i)
        out.push_back({-32000 + 2 * i, -30000, 30000 + 2 * i, 30000});
    d.shuffle(out);
    return out;
}

// zigzag: one path of N segments, each crossing the next at one point that
// is an endpoint of neither and touching no other: the longest path of
// contacts there can be, within 10000 of the origin.
std::vector<Segment> zigzag(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int64_t i = 0; i < n; ++i) {
        int64_t x = -10000 + 19 * i;
        out.push_back(i % 2 == 0 ? Segment{x, 0, x + 25, 100} : Segment{x + 25, 0, x, 100});
    }
    // One end of the path first, the rest shuffled: a label spread from the
    // first segment has the whole path to go.
    if (!out.empty()) {
        Segment first = out.front();
        out.erase(out.begin());
        d.shuffle(out);
        out.insert(out.begin(), first);
    }
    return out;
}

// lines: pieces of horizontal lines with gaps of a unit or more between
// them, and points of length zero between the lines: nothing touches.
std::vector<Segment> lines(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int64_t y = -9000; static_cast<int>(out.size()) < n && y <= 9000; y += 100) {
        for (int64_t x = -9000; static_cast<int>(out.size()) < n && x < 9000;) {
            int64_t length = d(0, 40);
            out.push_back({x, y, x + length, y});
            if (d(0, 3) == 0 && static_cast<int>(out.size()) < n)
                out.push_back({x, y + 50, x, y + 50});
            x += length + d(1, 3);
        }
    }
    d.shuffle(out);
    return out;
}

// nearmiss: long segments (some crossing), each with a short one that starts one
// unit of cross product beside it (a*y - b*x = 1 for the long one's
// direction (a, b)) and leads away: apart, but in products near 2^27,
// which a float rounds so that the start may seem on the line. Points of
// length zero, one at (10000, 10000) and the rest below, fill the rest.
std::vector<Segment> nearmiss(Draw& d, int n)
{
    std::vector<Segment> out;
    for (int64_t k = 0; k < 40 && static_cast<int>(out.size()) + 1 < n; ++k) {
        int64_t a = d(15000, 18000), b = d(8000, 10000), x = 0, y = 0;
        for (x = a / 3; x < a; ++x)  // a point one unit to the left of (a, b), far along it
            if ((1 + b * x) % a == 0)
                break;
        y = (1 + b * x) / a;
        if (x == a)
            continue;
        int64_t y0 = -9000 + 60 * k;
        out.push_back({-9000, y0, -9000 + a, y0 + b});
        out.push_back({-9000 + x, y0 + y, -9000 + x - 1, y0 + y + 1});
    }
    if (static_cast<int>(out.size()) < n)
        out.push_back({10000, 10000, 10000, 10000});  // the near subtask's corner
    for (int64_t x = -10000; static_cast<int>(out.size()) < n; x += 20)
        out.push_back({x, -10000, x, -10000});
    d.shuffle(out);
    return out;
}

const std::map<std::string, Shape> shapes = {
    {"tiny", [](Draw& d, int n) { return grid(d, n, 4); }},
    {"random", [](Draw& d, int n) { return grid(d, n, 12); }},
    {"wide", [](Draw& d, int n) { return grid(d, n, 400); }},
    {"collinear", collinear},
    {"crossing", crossing},
    {"chain", chain},
    {"apart", apart},
    {"extremes", extremes},
    {"parallel", parallel},
    {"wrap", wrap},
    {"general", general},
    {"zigzag", zigzag},
    {"lines", lines},
    {"nearmiss", nearmiss},
};

}  // namespace

int main(int argc, char** argv)
{
    return generator_main(argc, argv, "components_generate", shapes, [](const Segment& s) {
        return std::to_string(s.x1) + " " + std::to_string(s.y1) + " " + std::to_string(s.x2) + " " +
               std::to_string(s.y2);
    });
}
