// ShortString: the kit's string of at most 255 single bytes, held in place.
// Appending beyond 255 bytes drops the excess: no allocation, no overflow.
#pragma once
#include <cstdint>
#include <string_view>

struct ShortString {
    static constexpr int capacity = 255;

    uint8_t length = 0;
    char bytes[capacity];

    std::string_view view() const { return {bytes, length}; }

    void push_back(char c)
    {
        if (length < capacity)
            bytes[length++] = c;
    }

    void append(std::string_view s)
    {
        for (char c : s)
            push_back(c);
    }
};

// cut_to_255: the first 255 bytes of s, the limit of every argument, name and token.
inline std::string_view cut_to_255(std::string_view s)
{
    return s.substr(0, ShortString::capacity);
}
