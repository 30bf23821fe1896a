// Fuzz target: stones_check's input path. The fuzz bytes are the input
// file, the answer lists nothing. ReadingModel reads the input as
// load_stones must: a malformed or missing number stops the run with
// run-time error 106, a count above the table with 201 and an end outside
// the 32-bit range with 215, before anything is written. Past the load the
// run either stops with 215 (a square or a sum of gains out of range) or
// gives the verdict on the empty answer: "OK" for an optimum of 0, else the
// optimum and 0.00.
#include <cstdint>
#include <string>

#include "checker_rig.h"
#include "reading_model.h"

namespace {

constexpr int32_t max_stones = 1000;
constexpr int too_many_stones = 201;
constexpr int integer_overflow = 215;

bool fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// load_stop: the run-time error the load must end with, or 0 when the
// whole table is read.
int load_stop(std::string_view input)
{
    ReadingModel model{input};
    int32_t n = model.read_int();
    model.read_line_end();
    if (model.pending != 0)
        return model.pending;
    if (n > max_stones)
        return too_many_stones;
    for (int32_t i = 1; i <= n; ++i) {
        int64_t centre = model.read_int();
        int64_t radius = model.read_int();
        model.read_int();
        model.read_line_end();
        if (model.pending != 0)
            return model.pending;
        if (!fits(centre + radius) || !fits(centre - radius))
            return integer_overflow;
    }
    return 0;
}

bool is_real_line(std::string_view s)
{
    size_t point = s.find('.');
    if (point == 0 || point == std::string_view::npos || s.size() != point + 5 || s.substr(point + 3) != "\r\n")
        return false;
    for (size_t i = 0; i < point + 3; ++i)
        if (i != point && (s[i] < '0' || s[i] > '9'))
            return false;
    return true;
}

// is_verdict: the answer's lines, then "OK" or the optimum and 0.00.
bool is_verdict(std::string_view out)
{
    std::string lead = line("v\x84ljundafaili lugemine...") + line("...loetud");
    if (out.substr(0, lead.size()) != lead)
        return false;
    out.remove_prefix(lead.size());
    if (out == "OK\r\n")
        return true;
    std::string_view zero = "0.00\r\n";
    return out.size() > zero.size() && out.substr(out.size() - zero.size()) == zero &&
           is_real_line(out.substr(0, out.size() - zero.size()));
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
    int stop = load_stop(input);
    if (stop != 0) {
        compare(run, {"", stop, stop});
    } else if (run.exit_code == integer_overflow) {
        compare(run, {"", integer_overflow, integer_overflow});
    } else if (run.exit_code != 0 || !is_verdict(run.out)) {
        reject_run("neither a verdict nor an overflow stop", run, nullptr);
    }
    return 0;
}
