#include "jury_input.h"

#include <fstream>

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
    std::ifstream file(path, std::ios::binary);
    std::string text;
    static char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > max_input_bytes)
            return "it is larger than 16 MiB, far beyond the task's limits";
    }
    if (file.bad())
        return "it cannot be read";
    return task == Task::stones ? fault_text(stones_input_lenient(text)) : fault_text(components_input_lenient(text));
}

}  // namespace judge
