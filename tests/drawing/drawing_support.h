// Running the drawing tools as a user does: files in a temp folder, the
// built tool as a child process, and real programs (Python's XML parser,
// rsvg-convert) looking at what it wrote.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/child.h"
#include "../support/temp_dir.h"

inline std::string bin(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name; }

// Drawn: a tool's picture of one input, with an answer or without.
struct Drawn {
    ChildResult run;
    std::string svg() const { return run.out; }
};

// figure: the compact form a statement prints (--figure).
inline Drawn draw(const std::string& task, const std::string& input, const std::string* answer = nullptr,
                  bool figure = false)
{
    TempDir dir;
    std::vector<std::string> argv{bin(task + "_draw")};
    if (figure)
        argv.push_back("--figure");
    argv.push_back(dir.write("input", input));
    if (answer)
        argv.push_back(dir.write("answer", *answer));
    return {run_child(argv, dir.path().string(), nullptr, Output::file, true)};
}

// require_tool: true when `name` is on PATH; otherwise the test is
// skipped, or fails where KIT_REQUIRE_BROWSER=1 says it may not be.
#define REQUIRE_TOOL(name)                                                                                    \
    do {                                                                                                      \
        if (std::system("command -v " name " >/dev/null 2>&1") != 0) {                                       \
            const char* require = std::getenv("KIT_REQUIRE_BROWSER");                                         \
            if (require && std::string(require) == "1")                                                       \
                FAIL() << name " is missing (KIT_REQUIRE_BROWSER=1)";                                         \
            GTEST_SKIP() << name " is missing; set KIT_REQUIRE_BROWSER=1 to make this a failure";             \
        }                                                                                                     \
    } while (0)

// Looked: what the XML parser and rsvg-convert said about one picture.
struct Looked {
    ChildResult parse, render;
    uintmax_t png_size = 0;
};

inline Looked look_at(const std::string& svg)
{
    TempDir dir;
    std::string file = dir.write("picture.svg", svg);
    Looked l;
    l.parse = run_child({"/usr/bin/python3", "-c", "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])", file},
                        dir.path().string(), nullptr, Output::file, true);
    l.render = run_child({"rsvg-convert", "-o", "picture.png", file}, dir.path().string(), nullptr, Output::file, true);
    std::error_code ec;
    l.png_size = std::filesystem::file_size(dir.path() / "picture.png", ec);
    return l;
}

// desc_field: one key's value in the picture's <desc> summary.
inline std::string desc_field(const std::string& svg, const std::string& key)
{
    size_t start = svg.find("<desc>"), end = svg.find("</desc>");
    if (start == std::string::npos || end == std::string::npos)
        return "(no desc)";
    std::string desc = svg.substr(start + 6, end - start - 6) + ";";
    size_t at = desc.find(key + "=");
    if (at == std::string::npos)
        return "(no " + key + ")";
    at += key.size() + 1;
    return desc.substr(at, desc.find(';', at) - at);
}

// generated: a generator's own input of one shape and size (seed 1);
// solved: the reference solver's answer to an input.
inline std::string generated(const std::string& task, const std::string& shape, int n)
{
    TempDir dir;
    return run_child({bin(task + "_generate"), shape, "1", std::to_string(n)}, dir.path().string()).out;
}

inline std::string solved(const std::string& task, const std::string& input)
{
    TempDir dir;
    return run_child({bin(task + "_solve")}, dir.path().string(), &input).out;
}
