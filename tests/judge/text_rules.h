// The rules judge systems apply to a checker's text, written out for tests:
// UTF-8 validity, and how CMS reads a checker's two first lines.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// decode_utf8: the code points of `text`, or false when it is not UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
inline bool decode_utf8(std::string_view text, std::vector<uint32_t>* points = nullptr)
{
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || text.size() - i <= static_cast<size_t>(extra))
            return false;
        uint32_t p = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            p = p << 6 | (next & 0x3F);
        }
        const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (p < least[extra] || p > 0x10FFFF || (p >= 0xD800 && p <= 0xDFFF))
            return false;
        if (points != nullptr)
            points->push_back(p);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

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
    std::vector<uint32_t> points;
    if (!decode_utf8(first_line_stripped(err), &points))
        return false;
    for (uint32_t p : points)
        if (p <= 0x08 || (p >= 0x0A && p <= 0x1F) || (p >= 0x7F && p <= 0xBF))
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
