// TextFile: a buffered text file bound to a name or a standard handle.
//
// Contracts:
// - Failures never throw: an operation stores its error number in
//   pending_io_error, and while that is non-zero open_read, read_int,
//   read_line_end, the writes and close_file do nothing at all.
// - Each file owns a 256-byte buffer; nothing allocates.
// - Output files bound to a handle write their buffer out at the end of
//   every statement (write_line_end, statement_end).
#pragma once
#include <cstdint>
#include <string_view>
#include "platform.h"

enum class FileMode : uint8_t { unbound, closed, input, output };

struct TextFile {
    static constexpr uint16_t buffer_size = 256;

    FileMode mode = FileMode::unbound;
    bool on_std_handle = false;    // never released; output has a flush step
    bool console = false;          // handle is a character device
    uint8_t name_length = 0;
    char name[255];
    platform::Handle handle = platform::no_handle;
    uint16_t position = 0;
    uint16_t end = 0;
    unsigned char buffer[buffer_size];

    std::string_view file_name() const { return {name, name_length}; }
};

extern uint16_t pending_io_error;
extern TextFile std_input, std_output, std_report, std_error;

// bind_standard_files: start-up binding of the four standard files, in order.
void bind_standard_files();

// bind_handle binds f to an open handle in the given mode (input or
// output), as the standard files are bound; the handle is never released.
void bind_handle(TextFile& f, platform::Handle h, FileMode mode);

void assign_file(TextFile& f, std::string_view name);
void open_read(TextFile& f);
// read_int(f) and read_line_end(f): inline, in text_file_inline.h at the end.
void write_str(TextFile& f, std::string_view s, int32_t width);
void write_int(TextFile& f, int32_t v, int32_t width);
void write_line_end(TextFile& f);
void statement_end(TextFile& f);
void close_file(TextFile& f);
uint16_t take_io_error();

// write_field is the common path of every write: the rules on a pending
// error and the mode, then `width - s.size()` blanks and the bytes of s.
void write_field(TextFile& f, std::string_view s, int32_t width);

// map_os_error: the platform's error code as stored in pending_io_error.
uint16_t map_os_error(uint32_t code);

// Compiled into each caller, so that the common case of a read costs no call.
#include "text_file_inline.h"
