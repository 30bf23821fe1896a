#include "stone_view.h"

#include <cstdio>

#include "answer_reader.h"
#include "answer_value.h"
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

// stop: the checker's message on a listed number, and the reading ends.
void stop(AnswerView& a, std::string verdict, std::string meaning)
{
    a.verdict = std::move(verdict);
    a.meaning = std::move(meaning);
}

// read_listed repeats the checker's tests on each listed number, in its
// order: range, repetition, order. It returns false where the checker stops.
bool read_listed(AnswerReader& in, AnswerView& a)
{
    a.count = in.read_int();
    in.line_end();
    if (in.take_fault())
        return stop(a, "Runtime error 106", "the answer's count cannot be read"), false;
    int32_t previous = 0;
    for (int32_t p = 1; p <= a.count; ++p) {
        int32_t k = in.read_int();
        if (in.take_fault())
            return stop(a, "Runtime error 106", "number " + std::to_string(p) + " of the answer cannot be read"), false;
        if (k < 1 || k > stone_count)
            return stop(a, "kivi number pole vahemikus [1..N]",
                        "number " + std::to_string(k) + " is no stone"), false;
        if (chosen[k])
            return stop(a, "kivi number #" + std::to_string(k) + " on sisendis topelt",
                        "stone " + std::to_string(k) + " is listed twice"), false;
        chosen[k] = true;
        a.numbers.push_back(k);
        if (previous > k)
            a.order_warning = true;
        previous = k;
    }
    return true;
}

AnswerView view_answer(const std::string& text)
{
    AnswerView a;
    AnswerReader in(text);
    bool read = read_listed(in, a);
    // The value's own pass clears the flags of nested listed stones: what
    // stays flagged is what pays a join cost.
    double value = compute_answer_value();
    if (read) {
        a.value = value;
        bool agree = values_agree(optimum, value);
        stop(a, agree ? "OK" : two_decimals(optimum) + " / " + two_decimals(value),
             agree ? "accepted" : "wrong answer: the best value, then the answer's");
    }
    return a;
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
    }
    return view;
}
