#include "error_report.h"

#include "platform.h"
#include "program.h"
#include "text_file.h"

namespace {

// A saved frame holds the caller's frame, then the return address.
struct Frame {
    const Frame* caller;
    const void* return_address;
};

void backtrace_line(const void* address)
{
    write_str(std_report, "  0x", 0);
    write_str(std_report, hex_str(reinterpret_cast<uintptr_t>(address), 8).view(), 0);
    write_line_end(std_report);
}

// walk_frames writes one line per frame, outwards from `start`, while each
// frame lies above the one before; a frame off the program's stack ends it.
void walk_frames(const void* start)
{
    auto previous = reinterpret_cast<uintptr_t>(start) - 1;
    auto current = static_cast<const Frame*>(start);
    bool device = platform::is_character_device(std_report.handle);
    int count = 0;
    while (reinterpret_cast<uintptr_t>(current) > previous) {
        if (!platform::stack_contains(current, sizeof(Frame)))
            return;
        if (current->return_address != nullptr)
            backtrace_line(current->return_address);
        ++count;
        if ((count > 8 && device) || count > 256)
            return;
        previous = reinterpret_cast<uintptr_t>(current);
        current = current->caller;
    }
}

}  // namespace

ShortString hex_str(uint64_t value, int n)
{
    ShortString text;
    for (int shift = 4 * (n - 1); shift >= 0; shift -= 4)
        text.push_back("0123456789ABCDEF"[(value >> shift) & 0xF]);
    return text;
}

void write_report()
{
    write_str(std_report, "Runtime error ", 0);
    write_int(std_report, error_code, 0);
    write_str(std_report, " at 0x", 0);
    write_str(std_report, hex_str(reinterpret_cast<uintptr_t>(error_address), 8).view(), 0);
    write_line_end(std_report);
    backtrace_line(error_address);
    walk_frames(error_frame);
    write_line_end(std_report);
}
