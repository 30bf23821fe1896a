/*
 * Runs the checker's cores over an input and, if given, an answer, and copies the outcome into a
 * ComponentsView. The order is fixed: load fills the table, number_components numbers it, and only
 * then can the segments be copied and the answer judged, as both need the numbers. The table lives
 * only for the call. A fault in the input is thrown, while a fault in the answer becomes the
 * view's verdict.
 */
#include "segment_view.h"

#include <memory>
#include <optional>

#include "answer_reader.h"
#include "bridge_words.h"
#include "components_input.h"

namespace {

// load fills the checker's table from an input the task's rules accept,
// in any layout the checker reads the same way (CR LF included), as the
// bridge's jury-input check reads it.
void load(const std::string& text, SegmentTable& table)
{
    ComponentsInput input = components_input_lenient(text);
    if (input.fault)
        throw *input.fault;
    // The narrowing casts here and below rely on the input rules having bounded the count and the
    // coordinates.
    table.segment_count = static_cast<int16_t>(input.segments.size());
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        const InputSegment& v = input.segments[static_cast<size_t>(i - 1)];
        // The table counts from 1 and the input's vector from 0. The -1 stands until
        // number_components assigns a component.
        table.segments[i] = Segment{static_cast<int16_t>(v.x1), static_cast<int16_t>(v.y1), static_cast<int16_t>(v.x2),
                                    static_cast<int16_t>(v.y2), -1};
    }
}

std::string point_text(int16_t x, int16_t y) { return std::to_string(x) + ", " + std::to_string(y); }

// Fault: the checker's first fault line, OEM, and where it lies.
struct Fault {
    std::string line, where;
};

// Later faults are dropped here, so callers can report each one without checking for an earlier.
void first_fault(std::optional<Fault>& f, std::string line, std::string where = {})
{
    if (!f)
        f = Fault{std::move(line), std::move(where)};
}

// read_points repeats the checker's tests on each point; the first fault
// decides, and every later point is still marked.
std::optional<Fault> read_points(AnswerReader& in, PointsView& a, const SegmentTable& table)
{
    const char* unreadable = "Viga v\x84ljundfaili lugemisel";
    std::optional<Fault> fault;
    // Only the low 16 bits count: 65537 reads as 1, and 40000 as -25536, for which the loop below
    // reads no points.
    a.count = low_16(in.read_int());
    in.line_end();
    if (in.take_fault())
        return Fault{unreadable, "the answer's count"};
    // A wrong count doesn't stop the reading: the loop follows the answer's own count, so surplus
    // points are marked too.
    if (a.count != table.component_count)
        first_fault(fault, "Vale komponentide arv " + std::to_string(a.count) + ", peaks olema " +
                               std::to_string(table.component_count));
    auto check = std::make_unique<AnswerCheck>();
    start_answer(table, *check);
    for (int16_t p = 1; p <= a.count; ++p) {
        int16_t x = low_16(in.read_int()), y = low_16(in.read_int());
        in.line_end();
        // One test covers both numbers and the line end. An unreadable point ends the reading, but
        // becomes the verdict only if nothing was wrong before it.
        if (in.take_fault())
            return first_fault(fault, unreadable, "point " + std::to_string(p)), fault;
        // check carries the claims from one point to the next, so of two points on one component
        // the earlier is claimed and the later is the repeat.
        int16_t c = find_component(*check, x, y);
        PointVerdict v = claim_point(*check, x, y);
        a.points.push_back({x, y, v, c});
        if (v == PointVerdict::unknown_point)
            first_fault(fault, "Tundmatu punkt " + point_text(x, y));
        if (v == PointVerdict::repeated_component)
            first_fault(fault, "Korduv komponent " + point_text(x, y));
    }
    return fault;
}

PointsView view_answer(const std::string& text, const SegmentTable& table)
{
    PointsView a;
    AnswerReader in(text);
    Fault f = read_points(in, a, table).value_or(Fault{"Korras", {}});
    a.verdict = shown_text(f.line);
    // The reason is looked up from the checker's original line, not the converted text, with 0 for
    // Korras and 1 for any fault.
    a.meaning = bridge_reason(judge::Task::components, checker_line(f.line), f.line == "Korras" ? 0 : 1);
    a.where = std::move(f.where);
    return a;
}

}  // namespace

ComponentsView view_components(const std::string& input, const std::string* answer)
{
    auto table = std::make_unique<SegmentTable>();
    load(input, *table);
    number_components(*table);
    ComponentsView view;
    // Slot 0 is skipped, so segment i lands at index i - 1.
    view.segments.assign(table->segments + 1, table->segments + 1 + table->segment_count);
    view.component_count = table->component_count;
    if (answer)
        view.answer = view_answer(*answer, *table);
    return view;
}
