/*
 * Checks how a raw command line is cut into arguments. A table pairs lines with the pieces
 * expected, and split copies what the scanner yields into strings for comparison. A last case
 * gives the scanner fewer slots than there are arguments.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// split returns every scanned argument, the program name included.
std::vector<std::string> split(std::string_view line)
{
    std::string storage(line.size(), '\0');
    std::string_view out[64];
    int n = split_command_line(line, storage.data(), out, 64);
    // Copying into strings keeps the result valid once storage is gone. The count can exceed the
    // table, so a line used here must hold at most 64 arguments.
    return {out, out + n};
}

using Args = std::vector<std::string>;

struct SplitCase {
    const char* line;
    Args args;
};

// Quotes group without ending an argument: x"y z"w gives xy zw. "\x1f" "b" is two literals because
// b would otherwise extend the hex escape.
const SplitCase split_cases[] = {
    // separators
    {"prog a b", {"prog", "a", "b"}},
    {"  prog \t a\x01\x1f" "b  ", {"prog", "a", "b"}},
    {"", {}},
    {" \t\r\n\x01 ", {}},
    // double quotes
    {"prog \"a b\" c", {"prog", "a b", "c"}},
    {"prog a\"\"b", {"prog", "ab"}},
    {"prog \"\"", {"prog", ""}},
    {"prog \"a \"\" b\"", {"prog", "a  b"}},
    {"prog \"unclosed  tail", {"prog", "unclosed  tail"}},
    {"prog x\"y z\"w", {"prog", "xy zw"}},
    // single quotes and their mix
    {"prog 'a b' c", {"prog", "a b", "c"}},
    {"prog \"it's\"", {"prog", "it's"}},
    {"prog 'say \"hi\"'", {"prog", "say \"hi\""}},
    {"prog ''''", {"prog", ""}},
    {"prog 'a''b'", {"prog", "ab"}},
    // the program path in quotes with blanks is one token
    {"\"C:\\Program Files\\kit\\stones_check.exe\" in out", {"C:\\Program Files\\kit\\stones_check.exe", "in", "out"}},
    // high bytes are ordinary
    {"prog \x84\x94 \xff", {"prog", "\x84\x94", "\xff"}},
};

TEST(SplitCommandLine, Table)
{
    for (const auto& c : split_cases)
        EXPECT_EQ(split(c.line), c.args) << "line: " << c.line;
}

TEST(SplitCommandLine, CountsPastTheTable)
{
    std::string storage(16, '\0');
    std::string_view out[1];
    // All four arguments are counted though only one is stored.
    EXPECT_EQ(split_command_line("p a b c", storage.data(), out, 1), 4);
    EXPECT_EQ(out[0], "p");
}

}  // namespace
