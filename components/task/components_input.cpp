/*
 * Reads a count and then that many segments through a NumberReader, so both layouts share these
 * rules and differ only in the reader constructed.
 */
#include "components_input.h"

#include "lenient_numbers.h"
#include "strict_lines.h"

ComponentsInput read_components_input(NumberReader& in)
{
    ComponentsInput out;
    int64_t n = 0;
    bool ok = read_count(in, 1000, n);
    if (ok)
        out.segments.reserve(static_cast<size_t>(n));
    // The first failed record ends the loop, leaving the segments before it in place.
    for (int64_t i = 0; ok && i < n; ++i) {
        int64_t v[4] = {0, 0, 0, 0};
        ok = in.record(v, -32768, 32767);
        if (ok)
            out.segments.push_back({v[0], v[1], v[2], v[3]});
    }
    if (ok)
        in.at_end();
    out.fault = in.fault();
    return out;
}

ComponentsInput components_input_strict(std::string_view text)
{
    StrictLines in(text);
    return read_components_input(in);
}

ComponentsInput components_input_lenient(std::string_view text)
{
    LenientNumbers in(text);
    return read_components_input(in);
}
