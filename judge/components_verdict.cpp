// components_check writes one line: "Korras" with exit code 0, or the first
// fault with exit code 1. Its run-time error stops all come from the jury's
// input file, the system or the checker itself, never from the answer.
#include <string>

#include "checker_text.h"
#include "outcome.h"

namespace judge {

namespace {

constexpr std::string_view open_fault = "Viga v\x84ljundfaili avamisel";
constexpr std::string_view read_fault = "Viga v\x84ljundfaili lugemisel";
constexpr std::string_view usage_prefix = "S\x81ntaks on: ";
constexpr std::string_view usage_suffix = " sisendfail v\x84ljundfail";
constexpr std::size_t max_path = 255;
constexpr int32_t max_components = 1000;

bool is_point(std::string_view text)
{
    std::size_t comma = text.find(", ");
    return comma != std::string_view::npos && parse_int(text.substr(0, comma), INT16_MIN, INT16_MAX) &&
           parse_int(text.substr(comma + 2), INT16_MIN, INT16_MAX);
}

// is_count_fault: "Vale komponentide arv K, peaks olema C" with K, the
// answer's count, differing from C, the number of components.
bool is_count_fault(std::string_view line)
{
    auto counts = between(line, "Vale komponentide arv ", "");
    if (!counts)
        return false;
    std::size_t at = counts->find(", peaks olema ");
    if (at == std::string_view::npos)
        return false;
    auto k = parse_int(counts->substr(0, at), INT16_MIN, INT16_MAX);
    auto c = parse_int(counts->substr(at + 14), 0, max_components);
    return k && c && *k != *c;
}

// fault_line: the verdict of one fault line, or nullopt for a line the
// checker never writes.
std::optional<Outcome> fault_line(std::string_view line)
{
    if (line == open_fault)
        return Outcome{Verdict::wrong, "the answer file cannot be opened", says::no_output};
    if (line == read_fault)
        return Outcome{Verdict::presentation, "the answer file cannot be read: malformed number or too few lines",
                       says::unreadable};
    if (is_count_fault(line))
        return Outcome{Verdict::wrong, "wrong number of components", says::component_count};
    if (auto p = between(line, "Tundmatu punkt ", ""); p && is_point(*p))
        return Outcome{Verdict::wrong, "point " + std::string(*p) + " is no segment endpoint", says::unknown_point};
    if (auto p = between(line, "Korduv komponent ", ""); p && is_point(*p))
        return Outcome{Verdict::wrong, "point " + std::string(*p) + " names a component already named",
                       says::repeated_component};
    if (auto path = between(line, usage_prefix, usage_suffix); path && path->size() <= max_path)
        return judge_error("the checker was started with the wrong arguments (usage line)");
    return std::nullopt;
}

}  // namespace

Outcome components_outcome(std::string_view output, unsigned exit_code)
{
    if (auto stop = stop_outcome(output, exit_code, "(the input file, the system or the checker)"))
        return *stop;
    Lines lines(output);
    std::string_view line;
    if (!lines.take(line) || !lines.done())
        return unexpected_output();
    if (line == "Korras")
        return exit_code == 0 ? Outcome{Verdict::accepted, "every component is named once", says::accepted}
                              : exit_mismatch(exit_code);
    std::optional<Outcome> fault = fault_line(line);
    if (!fault)
        return unexpected_output();
    return exit_code == 1 ? std::move(*fault) : exit_mismatch(exit_code);
}

}  // namespace judge
