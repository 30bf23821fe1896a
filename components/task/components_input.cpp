#include "components_input.h"

#include "lenient_numbers.h"
#include "strict_lines.h"

namespace {

// read_each_segment reads the N segments into their room in place, counting in
// kept those read, which a fault may leave fewer.
template <class Reader>
bool read_each_segment(Reader& in, InputSegment* segments, size_t n, size_t& kept)
{
    for (kept = 0; kept < n; ++kept) {
        int64_t v[4];
        if (!in.record(v, -32768, 32767))
            return false;
        segments[kept] = {v[0], v[1], v[2], v[3]};
    }
    return true;
}

// read_segments_as: the rules over any reader; over a LenientNumbers& its plain
// records are read inline. Room for all N segments is made at once, and cut
// back to those read where a fault ends the reading.
template <class Reader>
ComponentsInput read_segments_as(Reader& in)
{
    ComponentsInput out;
    int64_t n = 0;
    if (read_count(in, 1000, n)) {
        out.segments.resize(static_cast<size_t>(n));
        size_t kept = 0;
        if (read_each_segment(in, out.segments.data(), out.segments.size(), kept))
            in.at_end();
        out.segments.resize(kept);
    }
    out.fault = in.fault();
    return out;
}

}  // namespace

ComponentsInput read_components_input(NumberReader& in) { return read_segments_as(in); }

ComponentsInput components_input_strict(std::string_view text)
{
    StrictLines in(text);
    return read_components_input(in);
}

ComponentsInput components_input_lenient(std::string_view text)
{
    LenientNumbers in(text);
    return read_segments_as(in);
}
