// ReadingModel: the kit's reading rules applied to a whole file held in one
// string. No buffer, no refill, no OS: a position and a pending error.
//
// It is the slow, plainly correct side of every reading comparison. The
// buffered TextFile must agree with it op by op on the value, the error
// number and the place reached in the file, whatever the bytes are and
// wherever the 256-byte loads fall.
//
// Contracts:
// - While `pending` is non-zero read_int and read_line_end do nothing
//   (read_int yields 0), as the library's operations do.
// - read_int stores 106 for a malformed or out-of-range token and for a
//   file with nothing left at all; separators up to the end yield 0 with
//   no error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// model_token_value converts one whole token, or gives nothing when it is
// malformed or out of range.
std::optional<int32_t> model_token_value(std::string_view token);

struct ReadingModel {
    std::string_view bytes;
    size_t at = 0;
    uint16_t pending = 0;

    int32_t read_int();
    void read_line_end();
    uint16_t take_io_error();
    bool at_end() const { return at == bytes.size(); }
};

