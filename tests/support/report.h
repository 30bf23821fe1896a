// Reading a run-time error report back: its number, its address and the
// frame lines, each shape checked on the way.
#pragma once
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

struct Report {
    bool well_formed = false;
    int number = -1;
    std::string address;              // 8 hex digits of line 1
    std::vector<std::string> frames;  // 8 hex digits per frame line
    size_t begin = 0, end = 0;        // where the report stands in the output
};

// find_report parses the first report in `out`: "Runtime error N at 0xA",
// "  0xA" (the same address), frame lines "  0xF", then an empty line.
inline Report find_report(const std::string& out)
{
    Report r;
    static const std::regex head("Runtime error ([0-9]+) at 0x([0-9A-F]{8})\r\n  0x([0-9A-F]{8})\r\n");
    static const std::regex frame("  0x([0-9A-F]{8})\r\n");
    std::smatch m;
    if (!std::regex_search(out, m, head) || m[2] != m[3])
        return r;
    r.begin = static_cast<size_t>(m.position(0));
    r.number = std::stoi(m[1]);
    r.address = m[2];
    size_t at = r.begin + static_cast<size_t>(m.length(0));
    std::smatch f;
    while (std::regex_search(out.cbegin() + static_cast<std::ptrdiff_t>(at), out.cend(), f, frame,
                             std::regex_constants::match_continuous)) {
        r.frames.push_back(f[1]);
        at += static_cast<size_t>(f.length(0));
    }
    if (out.compare(at, 2, "\r\n") != 0)
        return r;
    r.end = at + 2;
    r.well_formed = !r.frames.empty();
    return r;
}
