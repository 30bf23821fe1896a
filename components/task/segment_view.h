// What a picture of a components test shows, worked out by the checker's
// cores: the segments numbered as the checker numbers them, and what the
// checker makes of each point of an answer.
//
// Contracts:
// - The input is read by the task's input rules (components_input.h), in
//   any layout the bridge's jury-input check reads (CR LF too); a file outside them throws its InputFault.
// - The answer is read as the checker reads it (answer_reader.h): its
//   numbers keep their low 16 bits. No answer is refused: the checker's
//   first fault becomes the verdict, and the points after it are still
//   marked, against the components claimed so far, up to the first that
//   cannot be read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "answer_check.h"
#include "segments.h"

struct AnswerPoint {
    int16_t x, y;
    PointVerdict verdict;
    int16_t component;  // -1 for an unknown point
};

struct PointsView {
    int16_t count = 0;  // K, the answer's first number
    std::vector<AnswerPoint> points;
    std::string verdict;  // the checker's line, UTF-8
    std::string meaning;  // the judge bridge's reason for it
    std::string where;    // the point it could not read, if any
};

struct ComponentsView {
    std::vector<Segment> segments;  // numbered, segment 1 first
    int16_t component_count = 0;
    std::optional<PointsView> answer;
};

ComponentsView view_components(const std::string& input, const std::string* answer);
