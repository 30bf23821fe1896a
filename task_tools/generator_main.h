// generator_main: the command line and output every test generator shares.
//
//   PROGRAM SHAPE SEED N > INPUT
//
// N (0..1000) items of the named shape, drawn by a Draw seeded with SEED,
// written as N on the first line and then one line per item, LF ends: the
// same bytes for the same arguments on every machine. A bad command line
// prints the usage with every shape's name and exits 2.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "binary_stdio.h"

// Draw: integers in [lo, hi] from a seeded mt19937, by remainder, so that a
// seed gives the same numbers with every standard library.
class Draw {
public:
    explicit Draw(uint32_t seed) : rng_(seed) {}
    int64_t operator()(int64_t lo, int64_t hi) { return lo + static_cast<int64_t>(rng_() % static_cast<uint64_t>(hi - lo + 1)); }
    template <class T> void shuffle(std::vector<T>& v)
    {
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<size_t>((*this)(0, static_cast<int64_t>(i) - 1))]);
    }

private:
    std::mt19937 rng_;
};

template <class Shapes, class Line>
int generator_main(int argc, char** argv, const char* program, const Shapes& shapes, Line line)
{
    binary_stdio();
    auto shape = argc == 4 ? shapes.find(argv[1]) : shapes.end();
    int n = argc == 4 ? std::atoi(argv[3]) : -1;
    if (shape == shapes.end() || n < 0 || n > 1000) {
        std::fprintf(stderr, "usage: %s SHAPE SEED N (N 0..1000), SHAPE one of:", program);
        for (const auto& [name, make] : shapes)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    Draw draw(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    auto items = shape->second(draw, n);
    std::string text = std::to_string(items.size()) + "\n";
    for (const auto& item : items)
        text += line(item) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
