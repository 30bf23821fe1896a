// Decoding through the C library's iconv(3), a converter of the platform's
// and not of ours: the reference the message tests check against.
#pragma once
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

// decode gives the code points of `bytes` in the encoding `from` ("UTF-8",
// "CP850"), or nullopt when they are not valid text of it.
inline std::optional<std::u32string> decode(std::string_view bytes, const char* from)
{
    iconv_t cd = iconv_open("UTF-32LE", from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(bytes);
    std::u32string out(in.size() + 1, U'\0');
    char* in_at = in.data();
    size_t in_left = in.size();
    char* out_at = reinterpret_cast<char*>(out.data());
    size_t out_left = out.size() * sizeof(char32_t);
    size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || in_left != 0)
        return std::nullopt;
    out.resize(out.size() - out_left / sizeof(char32_t));
    return out;
}
