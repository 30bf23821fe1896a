#include "command_line.h"

#include "platform.h"
#include "short_string.h"

namespace {

bool is_blank(unsigned char c) { return c >= 1 && c <= 32; }

// scan_argument reads one argument starting at `at`, writing its bytes to
// `to`; returns the index just after it. The quoting state is 0, '"' or '\''.
size_t scan_argument(std::string_view line, size_t at, char* to, size_t& length)
{
    char quote = 0;
    length = 0;
    for (; at < line.size(); ++at) {
        unsigned char c = static_cast<unsigned char>(line[at]);
        if (is_blank(c)) {
            if (quote == 0)
                break;
        } else if ((c == '"' || c == '\'') && quote != (c == '"' ? '\'' : '"')) {
            // A doubled quote vanishes and leaves the state alone.
            if (at + 1 < line.size() && line[at + 1] == static_cast<char>(c))
                ++at;
            else
                quote = quote == 0 ? static_cast<char>(c) : 0;
            continue;
        }
        to[length++] = static_cast<char>(c);
    }
    return at;
}

}  // namespace

int split_command_line(std::string_view line, char* storage, std::string_view* out, int max_out)
{
    int scanned = 0;
    size_t at = 0;
    char* next = storage;
    for (;;) {
        while (at < line.size() && is_blank(static_cast<unsigned char>(line[at])))
            ++at;
        if (at >= line.size())
            return scanned;
        size_t length;
        at = scan_argument(line, at, next, length);
        if (scanned < max_out)
            out[scanned] = {next, length};
        next += length;
        ++scanned;
    }
}

int32_t arg_count() { return platform::argument_count(); }

std::string_view arg(int32_t i)
{
    if (i == 0)
        return cut_to_255(platform::program_path());
    if (i < 0 || i > arg_count())
        return {};
    return cut_to_255(platform::argument(i));
}
