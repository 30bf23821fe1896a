// draw_main: how both drawing tools start and end.
//
//   TOOL [--figure] INPUT [ANSWER] > PICTURE.svg
//
// draw(input text, answer text or nullptr, figure) returns the whole SVG;
// --figure asks for the compact form a statement prints (no title, text
// large for the picture's width). A file
// the tool cannot draw throws: InputFault (an input the task's input rules
// refuse, with its line) or DrawFault; either becomes one line
// "TOOL: FILE: reason" on standard error and exit code 1, and nothing at
// all is written on standard output. Wrong usage exits with 2.
#pragma once
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "binary_stdio.h"
#include "number_reader.h"

struct DrawFault {
    std::string why;
};

// read_whole_file: a folder opens like a file on some systems and then
// fails inside the stream's buffer with an exception of its own, so it is
// refused before it is opened, and any other fault of reading is caught.
inline std::string read_whole_file(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw DrawFault{"is a folder, not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DrawFault{"cannot be opened"};
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception&) {
        throw DrawFault{"cannot be read"};
    }
    if (in.bad())
        throw DrawFault{"cannot be read"};
    return text;
}

template <class Draw>
int draw_main(int argc, char** argv, const char* name, Draw draw)
{
    binary_stdio();
    bool figure = argc > 1 && std::string(argv[1]) == "--figure";
    if (figure)
        --argc, ++argv;
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: " << name << " [--figure] INPUT [ANSWER] > PICTURE.svg\n";
        return 2;
    }
    std::string picture, file = argv[1];
    // file names the one being read while it is read, then the input again:
    // an answer is never refused, so every later fault is the input's.
    try {
        std::string input = read_whole_file(file);
        std::optional<std::string> answer;
        if (argc == 3) {
            file = argv[2];
            answer = read_whole_file(file);
            file = argv[1];
        }
        picture = draw(input, answer ? &*answer : nullptr, figure);
    } catch (const InputFault& e) {
        std::cerr << name << ": " << file << ": line " << e.line << ": " << e.why << "\n";
        return 1;
    } catch (const DrawFault& e) {
        std::cerr << name << ": " << file << ": " << e.why << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Never an abort: whatever else fails (memory, most likely) is said
        // in one line as well.
        std::cerr << name << ": " << file << ": cannot be drawn: " << e.what() << "\n";
        return 1;
    }
    std::cout << picture;
    return std::cout.flush() ? 0 : 1;
}
