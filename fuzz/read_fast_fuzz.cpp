// Fuzz target: read_int and read_line_end, with their fast way for plain
// tokens inside the loaded buffer, against read_int_stepwise and
// read_line_end_stepwise, the rules byte by byte, op by op over the same
// bytes: value, pending error, place in the buffer and in the file.
//
// Input layout:
//   byte 0      p: the file starts with p filler bytes, so that every place
//               of the content comes to lie on a 256-byte load boundary
//   byte 1      bits 0-2 the filler byte
//   byte 2      k - 1: the script's length k, 1 to 16
//   k bytes     the script: op = byte % 4 (read_int, read_line_end,
//               take_io_error, read_int + statement_end)
//   the rest    the file's content
// Each side keeps its own pending error: it is swapped into the process's
// one before each op of that side and out after it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "feed.h"
#include "text_file_read.h"

namespace {

struct Side {
    TextFile file;
    const MemoryFile& memory;
    bool fast;
    uint16_t pending = 0;

    uint64_t place() const { return memory.offset() - (file.end - file.position); }

    // run applies one op; the result is the value read or the error taken.
    int64_t run(int op)
    {
        pending_io_error = pending;
        int64_t result = 0;
        if (op == 0 || op == 3) {
            result = fast ? read_int(file) : read_int_stepwise(file);
            if (op == 3)
                statement_end(file);
        } else if (op == 1) {
            fast ? read_line_end(file) : read_line_end_stepwise(file);
        } else {
            result = take_io_error();
        }
        pending = pending_io_error;
        pending_io_error = 0;
        return result;
    }
};

[[noreturn]] void disagree(const char* what, size_t step, int op, long long fast, long long stepwise)
{
    std::fprintf(stderr, "fast reader disagrees with the rules: %s at step %zu (op %d): fast %lld, stepwise %lld\n",
                 what, step, op, fast, stepwise);
    std::abort();
}

void compare(Side& fast, Side& stepwise, size_t step, int op)
{
    int64_t got = fast.run(op), want = stepwise.run(op);
    if (got != want)
        disagree(op == 2 ? "taken error" : "value", step, op, got, want);
    if (fast.pending != stepwise.pending)
        disagree("pending error", step, op, fast.pending, stepwise.pending);
    if (fast.place() != stepwise.place())
        disagree("place in the file", step, op, static_cast<long long>(fast.place()),
                 static_cast<long long>(stepwise.place()));
    if (fast.file.position != stepwise.file.position || fast.file.end != stepwise.file.end)
        disagree("place in the buffer", step, op, fast.file.position * 1000 + fast.file.end,
                 stepwise.file.position * 1000 + stepwise.file.end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char fillers[] = {' ', '\n', '\r', '\t', '0', '1', 'x', '-'};
    uint8_t head[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < size; ++i)
        head[i] = data[i];
    size_t used = std::min<size_t>(size, 3);
    size_t k = std::min<size_t>(1 + (head[2] & 15), size - used);
    std::vector<uint8_t> script(data + used, data + used + k);
    if (script.empty())
        script.push_back(0);
    used += k;
    std::string content(head[0], fillers[head[1] & 7]);
    content.append(reinterpret_cast<const char*>(data) + used, size - used);

    MemoryFile fast_bytes(content), stepwise_bytes(content);
    Side fast{{}, fast_bytes, true}, stepwise{{}, stepwise_bytes, false};
    bind_handle(fast.file, fast_bytes.fd(), FileMode::input);
    bind_handle(stepwise.file, stepwise_bytes.fd(), FileMode::input);
    // Round and round the script until the file is read past its end.
    size_t steps = 0;
    for (int still = 0; steps < (1u << 14) && still < 2;) {
        uint64_t at = stepwise.place();
        uint16_t pending = stepwise.pending;
        for (uint8_t op : script)
            compare(fast, stepwise, steps++, op % 4);
        still = stepwise.place() == at && stepwise.pending == pending ? still + 1 : 0;
    }
    return 0;
}
