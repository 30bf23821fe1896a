// The jury-input reader the bridge checks every jury input with: the
// fuzzer's bytes as a file, read with the script its first byte seeds
// (records of 1 to 4 integers in the tasks' ranges, the end now and then),
// by LenientNumbers and by the stepwise reading it must match call by call.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>

#include "lenient_numbers.h"
#include "stepwise_numbers.h"

namespace {

void agree(bool same)
{
    if (!same)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::minstd_rand script(data[0]);
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LenientNumbers fast(text);
    StepwiseNumbers model(text);
    static const int64_t ranges[][2] = {{INT32_MIN, INT32_MAX}, {-32768, 32767}, {0, 1000}};
    for (int call = 0; call < 2000 && !model.fault(); ++call) {
        if (script() % 16 == 0) {
            agree(fast.at_end() == model.at_end());
            break;
        }
        const int64_t* range = ranges[script() % 3];
        int64_t a[4] = {}, b[4] = {};
        agree(fast.record(a, range[0], range[1]) == model.record(b, range[0], range[1]));
        agree(fast.fault().has_value() == model.fault().has_value());
        if (!model.fault())
            agree(a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3] && fast.line() == model.line());
    }
    if (model.fault())
        agree(fast.fault() && fast.fault()->line == model.fault()->line && fast.fault()->why == model.fault()->why);
    return 0;
}
