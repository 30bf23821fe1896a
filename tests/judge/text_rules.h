// The rules judge systems apply to a checker's text, written out for tests:
// UTF-8 validity, and how CMS reads a checker's two first lines.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "iconv_text.h"

// is_utf8: whether `text` is UTF-8, as the C library's converter reads it.
inline bool is_utf8(std::string_view text) { return decode(text, "UTF-8").has_value(); }

// is_control: C0 and C1 controls and DEL.
inline bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// cms_refuses: CMS refuses a message line matching [\x00-\x08\x0a-\x1f\x7f-\xbf]
// once decoded from UTF-8.
inline bool cms_refuses(char32_t c) { return c <= 0x08 || (c >= 0x0A && c <= 0x1F) || (c >= 0x7F && c <= 0xBF); }

// first_line_stripped: the text up to the first line end, without the
// blanks Python's str.strip() removes at both ends.
inline std::string first_line_stripped(std::string_view text)
{
    std::string_view line = text.substr(0, text.find('\n'));
    const char* space = " \t\r\v\f";
    size_t begin = line.find_first_not_of(space);
    if (begin == std::string_view::npos)
        return "";
    return std::string(line.substr(begin, line.find_last_not_of(space) - begin + 1));
}

// cms_message_accepted: the stripped first line of standard error decodes
// as UTF-8 and holds no code point in [\x00-\x08\x0a-\x1f\x7f-\xbf].
inline bool cms_message_accepted(std::string_view err)
{
    std::optional<std::u32string> points = decode(first_line_stripped(err), "UTF-8");
    if (!points)
        return false;
    for (char32_t p : *points)
        if (cms_refuses(p))
            return false;
    return true;
}

// cms_score: the stripped first line of standard output as Python's float()
// reads a plain decimal; false when it is none.
inline bool cms_score(std::string_view out, double& score)
{
    std::string line = first_line_stripped(out);
    if (line.empty() || line.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    score = std::strtod(line.c_str(), &end);
    return end == line.c_str() + line.size();
}
