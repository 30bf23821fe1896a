// Fuzz target: components_check's input path. The fuzz bytes are the
// input file, the answer's count is 0. ReadingModel reads the input as the
// checker must: a malformed or missing number stops the run with run-time
// error 106 and a count above the table with 201, before anything is
// written. Otherwise the count 0 is right only when there are no segments
// ("Korras"); with N segments the count line names between 1 and N
// components.
#include <cstdint>
#include <string>

#include "checker_rig.h"
#include "reading_model.h"

namespace {

constexpr int16_t max_segments = 1000;
constexpr int table_overflow = 201;

int16_t low_16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

struct Load {
    int stop;  // the run-time error the reading must end with, or 0
    int16_t count;
};

Load read_input(std::string_view input)
{
    ReadingModel model{input};
    int16_t n = low_16(model.read_int());
    model.read_line_end();
    if (model.pending != 0)
        return {model.pending, 0};
    if (n > max_segments)
        return {table_overflow, 0};
    for (int16_t i = 1; i <= n; ++i) {
        for (int k = 0; k < 4; ++k)
            model.read_int();
        model.read_line_end();
        if (model.pending != 0)
            return {model.pending, 0};
    }
    return {0, n};
}

bool names_count_between_1_and(const std::string& out, int16_t n)
{
    for (int c = 1; c <= n; ++c)
        if (out == line("Vale komponentide arv 0, peaks olema " + std::to_string(c)))
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    start_rig(argc, argv, "answer", "0\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Outcome run = run_checker("input", input);
    Load load = read_input(input);
    if (load.stop != 0)
        compare(run, {"", load.stop, load.stop});
    else if (load.count <= 0)
        compare(run, {line("Korras"), 0, 0});
    else if (run.exit_code != 1 || !names_count_between_1_and(run.out, load.count))
        reject_run("not the count line of 1 to N components", run, nullptr);
    return 0;
}
