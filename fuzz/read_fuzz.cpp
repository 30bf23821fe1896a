// Fuzz target: the buffered reader (read_int, read_line_end, take_io_error)
// against ReadingModel, op by op, over arbitrary bytes.
//
// Input layout:
//   byte 0      p: the file starts with p filler bytes, so that every place
//               of the content comes to lie on a 256-byte load boundary
//   byte 1      bits 0-2 the filler byte; bit 3 feed through a paced pipe
//               instead of a memfd; bits 4-7 seed the pipe's chunk sizes
//   byte 2      k - 1: the script's length k, 1 to 16
//   k bytes     the script: op = byte % 4 (read_int, read_line_end,
//               take_io_error, read_int + statement_end)
//   the rest    the file's content
// The script runs round and round until the model stands still at the end,
// so every input is read to its end and past it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <string>
#include <vector>

#include "feed.h"
#include "reading_model.h"
#include "text_file.h"

namespace {

struct Plan {
    std::string content;
    std::vector<uint8_t> script;
    bool paced_pipe = false;
    uint32_t chunk_seed = 0;
};

Plan make_plan(const uint8_t* data, size_t size)
{
    static const char fillers[] = {' ', '\n', '\r', '\t', '0', '1', 'x', '-'};
    uint8_t head[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < size; ++i)
        head[i] = data[i];
    size_t used = std::min<size_t>(size, 3);
    Plan plan;
    size_t k = std::min<size_t>(1 + (head[2] & 15), size - used);
    plan.script.assign(data + used, data + used + k);
    if (plan.script.empty())
        plan.script.push_back(0);
    used += k;
    plan.content.assign(head[0], fillers[head[1] & 7]);
    plan.content.append(reinterpret_cast<const char*>(data) + used, size - used);
    plan.paced_pipe = (head[1] & 8) != 0;
    plan.chunk_seed = (head[1] >> 4) + 1;
    return plan;
}

// chunk_sizes: many tiny chunks and some longer than a load.
std::vector<uint32_t> chunk_sizes(uint32_t seed, size_t total)
{
    std::vector<uint32_t> sizes;
    uint32_t r = seed * 2654435761u + static_cast<uint32_t>(total);
    for (size_t sum = 0; sum < total;) {
        r ^= r << 13;
        r ^= r >> 17;
        r ^= r << 5;
        uint32_t n = r % 4 == 0 ? 1 + r % 3 : 1 + r % 300;
        sizes.push_back(n);
        sum += n;
    }
    return sizes;
}

[[noreturn]] void disagree(const char* what, size_t step, int op, long long library, long long model)
{
    std::fprintf(stderr, "reader disagrees with the model: %s at step %zu (op %d): library %lld, model %lld\n",
                 what, step, op, library, model);
    std::abort();
}

// Runner applies one op to both sides and compares them.
struct Runner {
    TextFile& file;
    ReadingModel& model;
    const MemoryFile* memory;  // null for the pipe: no offset to compare

    void step(size_t n, int op)
    {
        if (op == 0 || op == 3) {
            int32_t got = read_int(file);
            int32_t want = model.read_int();
            if (op == 3)
                statement_end(file);
            if (got != want)
                disagree("read_int value", n, op, got, want);
        } else if (op == 1) {
            read_line_end(file);
            model.read_line_end();
        } else {
            uint16_t got = take_io_error();
            uint16_t want = model.take_io_error();
            if (got != want)
                disagree("taken error", n, op, got, want);
        }
        if (pending_io_error != model.pending)
            disagree("pending error", n, op, pending_io_error, model.pending);
        if (memory != nullptr) {
            uint64_t place = memory->offset() - (file.end - file.position);
            if (place != model.at)
                disagree("place in the file", n, op, static_cast<long long>(place),
                         static_cast<long long>(model.at));
        }
    }
};

void run_script(const Plan& plan, int fd, const MemoryFile* memory)
{
    TextFile file;
    bind_handle(file, fd, FileMode::input);
    pending_io_error = 0;
    ReadingModel model{plan.content};
    Runner runner{file, model, memory};
    constexpr size_t most_steps = 1 << 14;
    size_t steps = 0;
    int still = 0;
    while (steps < most_steps && still < 2) {
        size_t at = model.at;
        uint16_t pending = model.pending;
        for (uint8_t op : plan.script)
            runner.step(steps++, op % 4);
        still = model.at == at && model.pending == pending ? still + 1 : 0;
    }
    pending_io_error = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::signal(SIGPIPE, SIG_IGN);  // the pipe's writer learns of a gone reader by EPIPE
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Plan plan = make_plan(data, size);
    if (plan.paced_pipe) {
        PacedPipe pipe(plan.content, chunk_sizes(plan.chunk_seed, plan.content.size()));
        run_script(plan, pipe.fd(), nullptr);
    } else {
        MemoryFile memory(plan.content);
        run_script(plan, memory.fd(), &memory);
    }
    return 0;
}
