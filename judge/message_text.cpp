#include "message_text.h"

#include <algorithm>
#include <cstdint>

#include "oem_table.h"

namespace judge {

namespace {

// BoundedText collects whole units (a character or an escape) up to a limit.
// The first unit that does not fit cuts the text back to the last boundary
// that leaves room for the mark, so a cut never splits a character, and the
// caller can stop reading its input at once: a 1 MB token costs no more
// than the limit.
class BoundedText {
public:
    explicit BoundedText(std::size_t limit)
        : limit_(limit), room_(limit > cut_mark.size() ? limit - cut_mark.size() : 0)
    {
    }

    // add returns false once the text is full.
    bool add(std::string_view unit)
    {
        if (full_)
            return false;
        if (text_.size() + unit.size() > limit_) {
            full_ = true;
            text_.resize(keep_);
            text_ += cut_mark.substr(0, limit_ - keep_);
            return false;
        }
        text_ += unit;
        if (text_.size() <= room_)
            keep_ = text_.size();
        return true;
    }

    // add_bytes adds each byte as a unit of its own, as add would one by
    // one: while the text is at most room_ long, keep_ is its length.
    bool add_bytes(std::string_view bytes)
    {
        if (full_)
            return false;
        std::size_t before = text_.size();
        std::size_t fit = std::min(bytes.size(), limit_ - before);
        text_.append(bytes.data(), fit);
        if (before < room_)
            keep_ = std::min(text_.size(), room_);
        return fit == bytes.size() || add(bytes.substr(fit, 1));
    }

    std::string take() { return std::move(text_); }

private:
    std::size_t limit_, room_;
    std::size_t keep_ = 0;
    bool full_ = false;
    std::string text_;
};

constexpr char32_t replacement = 0xFFFD;

// utf8 encodes one code point (never a surrogate or above U+10FFFF here).
std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// escape shows a code point in ASCII: "\x07" below 0x80, else "\u0085".
std::string escape(char32_t c)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s = c < 0x80 ? "\\x" : "\\u";
    for (int shift = c < 0x80 ? 4 : 12; shift >= 0; shift -= 4)
        s += hex[(c >> shift) & 0xF];
    return s;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool is_printable_ascii(unsigned char b) { return b >= 0x20 && b < 0x7F; }

// next_code_point decodes one UTF-8 sequence at `at` and steps past it; a
// byte that starts no valid sequence (overlong, surrogate, beyond U+10FFFF,
// cut short) gives U+FFFD and is passed alone.
char32_t next_code_point(std::string_view s, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t b = byte(at);
    int more = b < 0x80 ? 0 : b >= 0xC2 && b < 0xE0 ? 1 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xF0 && b < 0xF5 ? 3 : -1;
    if (more <= 0) {
        ++at;
        return more == 0 ? b : replacement;
    }
    if (at + more >= s.size()) {  // cut short
        ++at;
        return replacement;
    }
    char32_t c = b & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return replacement;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (c < lowest[more] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
        ++at;
        return replacement;
    }
    at += more + 1;
    return c;
}

// join_lines is one_line and cms_safe_line: LF becomes the separator (line
// ends at the very end are dropped), `hidden` code points are escaped.
template <class Hidden>
std::string join_lines(std::string_view utf8_text, std::size_t limit, Hidden hidden)
{
    while (!utf8_text.empty() && utf8_text.back() == '\n')
        utf8_text.remove_suffix(1);
    BoundedText out(limit);
    for (std::size_t at = 0; at < utf8_text.size();) {
        char32_t c = next_code_point(utf8_text, at);
        bool more = c == '\n' ? out.add(" / ") : hidden(c) ? out.add(escape(c)) : out.add(utf8(c));
        if (!more)
            break;
    }
    return out.take();
}

}  // namespace

std::string oem_to_utf8(std::string_view oem, std::size_t limit)
{
    BoundedText out(limit);
    for (std::size_t i = 0; i < oem.size(); ++i) {
        auto b = static_cast<unsigned char>(oem[i]);
        // Printable ASCII is itself in UTF-8: a run of it is added at once.
        if (is_printable_ascii(b)) {
            std::size_t end = i + 1;
            while (end < oem.size() && is_printable_ascii(static_cast<unsigned char>(oem[end])))
                ++end;
            if (!out.add_bytes(oem.substr(i, end - i)))
                break;
            i = end - 1;
            continue;
        }
        if (b == '\r' && i + 1 < oem.size() && oem[i + 1] == '\n')
            continue;  // the LF that follows ends the line
        char32_t c = oem_char(b);
        bool more = b == '\r' || b == '\n' ? out.add("\n") : is_control(c) ? out.add(escape(c)) : out.add(utf8(c));
        if (!more)
            break;
    }
    return out.take();
}

std::string one_line(std::string_view utf8_text, std::size_t limit)
{
    return join_lines(utf8_text, limit, is_control);
}

std::string cms_safe_line(std::string_view utf8_text, std::size_t limit)
{
    // CMS refuses a message holding a control character or any code point
    // from U+007F to U+00BF; U+00C0 and above are letters it shows as they are.
    return join_lines(utf8_text, limit, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0xBF); });
}

}  // namespace judge
