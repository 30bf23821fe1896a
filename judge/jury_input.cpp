#include "jury_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "components_input.h"
#include "stones_input.h"

namespace judge {

namespace {

// Far above any valid input (1000 lines of at most 4 numbers), and a bound
// on what the bridge holds in memory.
constexpr std::size_t max_input_bytes = 16 << 20;

template <class Input>
std::string fault_text(const Input& input)
{
    if (!input.fault)
        return "";
    return "line " + std::to_string(input.fault->line) + ": " + input.fault->why;
}

}  // namespace

std::string jury_input_fault(Task task, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "it cannot be read";
    // Read in growing steps, not filled beforehand: a test of the task's
    // size comes in one read, and a huge file costs no more than the bound.
    std::unique_ptr<char[]> text;
    std::size_t size = 0, room = 0;
    bool read_fault = false;
    while (size == room && size <= max_input_bytes && !read_fault) {
        std::size_t grown = std::min(room < (1 << 16) ? std::size_t{1 << 16} : 2 * room, max_input_bytes + 1);
        std::unique_ptr<char[]> more(new char[grown]);
        if (size > 0)
            std::memcpy(more.get(), text.get(), size);
        text = std::move(more);
        room = grown;
        size += std::fread(text.get() + size, 1, room - size, file);
        read_fault = std::ferror(file) != 0;
    }
    std::fclose(file);
    if (size > max_input_bytes)
        return "it is larger than 16 MiB, far beyond the task's limits";
    if (read_fault)
        return "it cannot be read";
    std::string_view bytes(text.get(), size);
    return task == Task::stones ? fault_text(stones_input_lenient(bytes)) : fault_text(components_input_lenient(bytes));
}

}  // namespace judge
