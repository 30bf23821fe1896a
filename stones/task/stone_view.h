// What a picture of a stones test shows, worked out by the checker's cores:
// the stones, the best chain, and what the checker makes of an answer.
//
// Contracts:
// - view_stones runs once per process: it fills the checker's static
//   tables (stone_table.h) and leaves them as the answer's value leaves
//   them.
// - The input is read by the task's input rules (stones_input.h), in
//   any layout the bridge's jury-input check reads (CR LF too); a file outside them throws its InputFault. Within
//   them the cores never stop; if they did, DrawFault says so.
// - The answer is read as the checker reads it (answer_reader.h); no
//   answer is refused: a fault the checker stops on becomes its message.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class Listed { no, charged, free };  // free: lies within another listed stone

struct ViewStone {
    int32_t number, centre, radius, gain;
    bool in_chain = false;
    Listed listed = Listed::no;
    int32_t twin = 0;  // the chain's stone of the same interval it pays for, if any (see twins)
    int64_t left() const { return int64_t{centre} - radius; }
    int64_t right() const { return int64_t{centre} + radius; }
};

struct AnswerView {
    int32_t count = 0;                  // the answer's first number
    std::vector<int32_t> numbers;       // as listed, up to the checker's stop
    std::optional<double> value;        // the answer's value, unless the checker stopped
    std::string verdict;                // the checker's last line, UTF-8
    std::string meaning;                // the judge bridge's reason for it
    std::string where;                  // the number it stopped on, if any
    bool order_warning = false;
};

struct StonesView {
    std::vector<ViewStone> stones;  // by number, from 1
    std::vector<int32_t> chain;     // the best chain, ascending centre
    double optimum = 0;
    std::optional<AnswerView> answer;
    // twins: a charged stone of the answer outside the best chain, and the
    // chain's stone with the same interval that it stands in for.
    std::vector<std::pair<int32_t, int32_t>> twins;
};

StonesView view_stones(const std::string& input, const std::string* answer);

// two_decimals: a value as the checker prints it.
std::string two_decimals(double v);
