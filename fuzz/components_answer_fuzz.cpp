// Fuzz target: components_check's answer path. The input holds five
// segments in four components; the fuzz bytes are the answer file.
// ReadingModel reads the answer as the checker must, numbers stored as
// their low 16 bits, and the expected output follows from the answer
// rules: the read fault, the count, unknown and repeated points, "Korras".
#include <cstdint>
#include <string>

#include "checker_rig.h"
#include "reading_model.h"

namespace {

// Segments 1 and 2 meet at (2, 2); 3, the point 4 and 5 stand apart. The
// fifth lies at x = 40000, which the checker keeps as -25536.
constexpr std::string_view input_file =
    "5\r\n0 0 2 2\r\n2 2 4 0\r\n3 4 3 10\r\n-7 -7 -7 -7\r\n40000 1 40000 5\r\n";
constexpr int16_t component_count = 4;

struct Endpoint {
    int16_t x, y, component;
};

constexpr Endpoint endpoints[] = {{0, 0, 1},  {2, 2, 1},   {4, 0, 1},       {3, 4, 2},
                                  {3, 10, 2}, {-7, -7, 3}, {-25536, 1, 4}, {-25536, 5, 4}};

int16_t low_16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

int component_of(int16_t x, int16_t y)
{
    for (const Endpoint& e : endpoints)
        if (e.x == x && e.y == y)
            return e.component;
    return -1;
}

Expected rejected(std::string text) { return {line(text), 0, 1}; }

std::string point_text(const char* lead, int16_t x, int16_t y)
{
    return lead + std::to_string(x) + ", " + std::to_string(y);
}

Expected predict(std::string_view answer)
{
    const std::string read_fault = "Viga v\x84ljundfaili lugemisel";
    ReadingModel model{answer};
    int16_t count = low_16(model.read_int());
    model.read_line_end();
    if (model.take_io_error() != 0)
        return rejected(read_fault);
    if (count != component_count)
        return rejected("Vale komponentide arv " + std::to_string(count) + ", peaks olema " +
                        std::to_string(component_count));
    bool named[component_count + 1] = {};
    for (int16_t p = 1; p <= count; ++p) {
        int16_t x = low_16(model.read_int());
        int16_t y = low_16(model.read_int());
        model.read_line_end();
        if (model.take_io_error() != 0)
            return rejected(read_fault);
        int c = component_of(x, y);
        if (c < 0)
            return rejected(point_text("Tundmatu punkt ", x, y));
        if (named[c])
            return rejected(point_text("Korduv komponent ", x, y));
        named[c] = true;
    }
    return {line("Korras"), 0, 0};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    start_rig(argc, argv, "input", input_file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view answer(reinterpret_cast<const char*>(data), size);
    compare(run_checker("answer", answer), predict(answer));
    return 0;
}
