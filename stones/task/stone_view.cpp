#include "stone_view.h"

#include <cstdio>
#include <optional>

#include "answer_reader.h"
#include "answer_value.h"
#include "bridge_words.h"
#include "best_answer.h"
#include "draw_main.h"
#include "fast_path.h"
#include "optimum.h"
#include "stone_table.h"
#include "stones_input.h"

namespace {

// load fills the checker's table from an input the task's rules accept,
// in any layout the checker reads the same way (CR LF included), as the
// bridge's jury-input check reads it.
void load(const std::string& text)
{
    StonesInput input = stones_input_lenient(text);
    if (input.fault)
        throw *input.fault;
    stone_count = static_cast<int32_t>(input.stones.size());
    for (int32_t i = 1; i <= stone_count; ++i) {
        const InputStone& v = input.stones[static_cast<size_t>(i - 1)];
        stones[i] = Stone{i, static_cast<int32_t>(v.centre), static_cast<int32_t>(v.radius), static_cast<int32_t>(v.gain),
                          static_cast<int32_t>(v.right()), static_cast<int32_t>(v.left()), 0};
    }
}

constexpr const char* reading_line = "v\x84ljundafaili lugemine...";
constexpr const char* order_warning = "kivide numbrid pole kasvavas j\x84rjekorras";

// Finish: where the checker's run ended, as the bytes it writes there.
struct Finish {
    std::string output;  // after the reading line (and any order warning)
    unsigned exit_code = 0;
    std::string verdict;  // the checker's words, as the caption shows them
    std::string where;
};

Finish stop_106(std::string where) { return {stop_report(106), 106, "Runtime error 106", std::move(where)}; }

// listed_fault: a message that ends the checker's run, shown as the bridge shows it.
Finish listed_fault(const std::string& oem, std::string where)
{
    return {checker_line(oem), 0, shown_text(oem), std::move(where)};
}

// read_listed repeats the checker's tests on each listed number, in its
// order: range, repetition, order. It returns where the checker stops, or
// nothing when it reads the whole list.
std::optional<Finish> read_listed(AnswerReader& in, AnswerView& a)
{
    a.count = in.read_int();
    in.line_end();
    if (in.take_fault())
        return stop_106("the answer's count");
    int32_t previous = 0;
    for (int32_t p = 1; p <= a.count; ++p) {
        int32_t k = in.read_int();
        if (in.take_fault())
            return stop_106("number " + std::to_string(p) + " of the answer");
        if (k < 1 || k > stone_count)
            return listed_fault("kivi number pole vahemikus [1..N]", "number " + std::to_string(k));
        if (chosen[k])
            return listed_fault("kivi number #" + std::to_string(k) + " on sisendis topelt", {});
        chosen[k] = true;
        a.numbers.push_back(k);
        if (previous > k)
            a.order_warning = true;
        previous = k;
    }
    return std::nullopt;
}

AnswerView view_answer(const std::string& text)
{
    AnswerView a;
    AnswerReader in(text);
    std::optional<Finish> stop = read_listed(in, a);
    // The value's own pass clears the flags of nested listed stones: what
    // stays flagged is what pays a join cost.
    double value = compute_answer_value();
    if (!stop) {
        a.value = value;
        bool agree = values_agree(optimum, value);
        std::string best = two_decimals(optimum), got = two_decimals(value);
        stop = Finish{checker_line("...loetud") + (agree ? checker_line("OK") : checker_line(best) + checker_line(got)),
                      0, agree ? "OK" : best + " / " + got, {}};
    }
    a.verdict = std::move(stop->verdict);
    std::string warning = a.order_warning ? checker_line(order_warning) : "";
    a.meaning = bridge_reason(judge::Task::stones, checker_line(reading_line) + warning + stop->output, stop->exit_code);
    a.where = std::move(stop->where);
    return a;
}

// twins: equal intervals join at the same cost, so an answer may pay for
// one where the best chain pays for its twin; each chain stone is paired
// once.
std::vector<std::pair<int32_t, int32_t>> twins(const StonesView& view)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    std::vector<bool> paired(view.stones.size(), false);
    for (const ViewStone& s : view.stones) {
        if (s.listed != Listed::charged || s.in_chain)
            continue;
        for (int32_t c : view.chain) {
            const ViewStone& t = view.stones[static_cast<size_t>(c - 1)];
            if (!paired[static_cast<size_t>(c - 1)] && t.listed != Listed::charged && t.left() == s.left() && t.right() == s.right()) {
                paired[static_cast<size_t>(c - 1)] = true;
                out.emplace_back(s.number, c);
                break;
            }
        }
    }
    return out;
}

}  // namespace

std::string two_decimals(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

StonesView view_stones(const std::string& input, const std::string* answer)
{
    load(input);
    // The checker's own choice of path: the same best values either way.
    if (fast_path_clears())
        compute_optimum_fast();
    else
        compute_optimum();
    StonesView view;
    view.optimum = optimum;
    try {
        view.chain = best_chain();
    } catch (const ChainLost& e) {
        throw DrawFault{e.what()};
    }
    for (int32_t i = 1; i <= stone_count; ++i)
        view.stones.push_back({i, stones[i].centre, stones[i].radius, stones[i].gain});
    for (int32_t c : view.chain)
        view.stones[static_cast<size_t>(c - 1)].in_chain = true;
    if (answer) {
        view.answer = view_answer(*answer);
        for (int32_t k : view.answer->numbers)
            view.stones[static_cast<size_t>(k - 1)].listed = chosen[k] ? Listed::charged : Listed::free;
        view.twins = twins(view);
        for (auto [listed, chain] : view.twins)
            view.stones[static_cast<size_t>(listed - 1)].twin = chain;
    }
    return view;
}
