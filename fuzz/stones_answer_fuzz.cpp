// Fuzz target: stones_check's answer path. The input is the three stones
// (0, 2, 10), (3, 2, 10) and (2, 0, 7), whose optimum is 19.25; the fuzz
// bytes are the answer file. ReadingModel reads the answer as the checker
// must, and the expected output follows from the validation rules: the
// range and repetition stops, the one order warning, a run-time error 106
// for a malformed or missing number, or the verdict.
#include <cstdint>
#include <string>

#include "checker_rig.h"
#include "reading_model.h"

namespace {

constexpr int32_t stone_count = 3;

// answer_text: the value of each set of listed stones (bit k - 1 for
// stone k) as the verdict writes it. Stone 3 lies within both others, so it
// adds its gain but no cost when listed with either; 1 and 2 overlap by 1.
const char* const answer_text[8] = {"0.00", "6.00", "6.00", "12.25", "7.00", "13.00", "13.00", "19.25"};
constexpr unsigned best_set = 7;

Expected stopped(Expected x, uint16_t error)
{
    x.report = error;
    x.exit_code = error;
    return x;
}

Expected predict(std::string_view answer)
{
    ReadingModel model{answer};
    Expected x{line("v\x84ljundafaili lugemine..."), 0, 0};
    int32_t count = model.read_int();
    model.read_line_end();
    if (model.pending != 0)
        return stopped(x, model.pending);
    bool chosen[stone_count + 1] = {};
    unsigned listed = 0;
    int32_t previous = 0;
    bool in_order = true;
    for (int32_t left = count; left > 0; --left) {
        int32_t k = model.read_int();
        if (model.pending != 0)
            return stopped(x, model.pending);
        if (k < 1 || k > stone_count) {
            x.lines += line("kivi number pole vahemikus [1..N]");
            return x;
        }
        if (chosen[k]) {
            x.lines += line("kivi number #" + std::to_string(k) + " on sisendis topelt");
            return x;
        }
        chosen[k] = true;
        listed |= 1u << (k - 1);
        if (in_order && previous > k) {
            x.lines += line("kivide numbrid pole kasvavas j\x84rjekorras");
            in_order = false;
        }
        previous = k;
    }
    x.lines += line("...loetud");
    if (listed == best_set) {
        x.lines += line("OK");
    } else {
        x.lines += line(answer_text[best_set]);
        x.lines += line(answer_text[listed]);
    }
    return x;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    start_rig(argc, argv, "input", "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view answer(reinterpret_cast<const char*>(data), size);
    compare(run_checker("answer", answer), predict(answer));
    return 0;
}
