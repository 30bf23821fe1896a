/*
 * Buffers text output and loads input through the platform's read and write calls. A write passes
 * through write_field, which tests the pending error and the mode, then through append, which
 * hands overflowing buffers to write_out; input arrives in whole loads through refill. For output,
 * position counts the bytes waiting; for input, position and end bound the unread bytes. Errors
 * collect in pending_io_error until take_io_error clears it.
 */
#include "text_file.h"

#include <cstring>

#include "int_text.h"
#include "short_string.h"
#include "text_file_read.h"

uint16_t pending_io_error;
TextFile std_input, std_output, std_report, std_error;

namespace {

constexpr uint32_t broken_pipe = 109;

void store_error(uint32_t code) { pending_io_error = map_os_error(code); }

// write_out passes the waiting bytes to the OS; they leave the buffer
// whatever the outcome.
void write_out(TextFile& f)
{
    uint32_t waiting = f.position;
    uint32_t accepted = 0;
    // The body runs once even with nothing waiting, so flushing an empty buffer still makes one
    // request of 0 bytes.
    do {
        platform::Transfer t = platform::write(f.handle, f.buffer + accepted, waiting - accepted);
        accepted += t.count;
        if (t.error != 0) {
            store_error(t.error);
            break;
        }
        if (t.count == 0)
            break;
    } while (accepted < waiting);
    // This replaces a code stored in the loop: an OS error keeps its own number only if every byte
    // was accepted.
    if (accepted < waiting)
        pending_io_error = 101;
    f.position = 0;
}

void flush_step(TextFile& f)
{
    if (f.mode == FileMode::output && f.on_std_handle)
        write_out(f);
}

// put copies n bytes, or writes n blanks when bytes is null.
void put(unsigned char* to, const char* bytes, size_t n)
{
    if (n == 0)
        return;
    if (bytes)
        std::memcpy(to, bytes, n);
    else
        std::memset(to, ' ', n);
}

// append fills the buffer, writing it out each time it overflows; a buffer
// that becomes exactly full waits for the next byte or the flush.
void append(TextFile& f, const char* bytes, size_t n)
{
    // With position 250 and n = 10, 6 bytes fill the buffer, write_out resets position to 0 and
    // the last 4 wait. A failed write does not end the loop, since write_out empties the buffer
    // anyway.
    while (n > 0u + TextFile::buffer_size - f.position) {
        size_t room = TextFile::buffer_size - f.position;
        put(f.buffer + f.position, bytes, room);
        // A null pointer must stay null, or the next round would copy memory instead of writing
        // blanks.
        if (bytes)
            bytes += room;
        n -= room;
        f.position = TextFile::buffer_size;
        write_out(f);
    }
    put(f.buffer + f.position, bytes, n);
    f.position = static_cast<uint16_t>(f.position + n);
}

// Drops waiting bytes and leaves the handle as it was, so an open file must be closed before it is
// bound again.
void bind(TextFile& f, std::string_view name)
{
    name = cut_to_255(name);
    // An empty view, as bind_handle passes, may hold a null pointer, which memcpy does not allow
    // even for 0 bytes.
    if (!name.empty())
        std::memcpy(f.name, name.data(), name.size());
    f.name_length = static_cast<uint8_t>(name.size());
    f.mode = FileMode::closed;
    f.on_std_handle = false;
    f.console = false;
    f.position = 0;
    f.end = 0;
}

}  // namespace

// refill asks the OS for up to a buffer of input. A console gets exactly
// one request (it returns a line at a time); anything else is asked until
// the buffer is full or a request brings nothing.
void refill(TextFile& f)
{
    f.position = 0;
    f.end = 0;
    do {
        platform::Transfer t = platform::read(f.handle, f.buffer + f.end, TextFile::buffer_size - f.end);
        // Counted before the error test, so bytes that came with or before an error stay readable.
        f.end = static_cast<uint16_t>(f.end + t.count);
        if (t.error != 0) {
            if (f.console || t.error != broken_pipe)
                store_error(t.error);
            return;
        }
        if (t.count == 0 || f.console)
            return;
    } while (f.end < TextFile::buffer_size);
}

// reading_allowed applies the pending-error and mode rules of every read.
bool reading_allowed(TextFile& f)
{
    if (pending_io_error != 0)
        return false;
    if (f.mode == FileMode::output) {
        pending_io_error = 104;
        return false;
    }
    if (f.mode != FileMode::input) {
        pending_io_error = 103;
        return false;
    }
    return true;
}

uint16_t map_os_error(uint32_t code)
{
    constexpr uint32_t general_failure = 31;
    // A code whose low 16 bits are 0 would read as "no error".
    if ((code & 0xFFFF) == 0)
        code = general_failure;
    // Codes 19..31 become 150..162, so a code of 0, replaced by 31 above, ends as 162.
    if (code >= 19 && code <= 31)
        return static_cast<uint16_t>(code + 131);
    if (code == 32)
        return 5;
    return static_cast<uint16_t>(code);
}

void bind_handle(TextFile& f, platform::Handle h, FileMode mode)
{
    // Must come first: bind resets the mode and both flags set below.
    bind(f, {});
    f.mode = mode;
    f.handle = h;
    f.on_std_handle = true;
    f.console = platform::is_character_device(h);
}

void bind_standard_files()
{
    bind_handle(std_input, platform::std_handle(platform::StdStream::input), FileMode::input);
    bind_handle(std_output, platform::std_handle(platform::StdStream::output), FileMode::output);
    // Shares its stream with std_output but has its own buffer, so their texts appear in the order
    // of the flushes.
    bind_handle(std_report, platform::std_handle(platform::StdStream::output), FileMode::output);
    bind_handle(std_error, platform::std_handle(platform::StdStream::error), FileMode::output);
}

void assign_file(TextFile& f, std::string_view name) { bind(f, name); }

void open_read(TextFile& f)
{
    if (pending_io_error != 0)
        return;
    if (f.mode == FileMode::unbound) {
        pending_io_error = 102;
        return;
    }
    // Only an open file is closed here, because close_file stores 103 for any other.
    if (f.mode == FileMode::input || f.mode == FileMode::output)
        close_file(f);
    f.mode = FileMode::input;
    f.position = 0;
    f.end = 0;
    // An empty name means standard input, marked so that close_file does not release it.
    if (f.name_length == 0) {
        f.handle = platform::std_handle(platform::StdStream::input);
        f.on_std_handle = true;
    } else {
        uint32_t error = 0;
        f.handle = platform::open_existing(f.file_name(), error);
        if (f.handle == platform::no_handle) {
            store_error(error);
            f.mode = FileMode::closed;
            return;
        }
    }
    f.console = platform::is_character_device(f.handle);
}

void write_field(TextFile& f, std::string_view s, int32_t width)
{
    if (pending_io_error != 0)
        return;
    if (f.mode != FileMode::output) {
        pending_io_error = f.mode == FileMode::input ? 105 : 103;
        return;
    }
    // Signed 64-bit arithmetic keeps the difference true: width 2 with 3 bytes gives -1, so no
    // blanks, and the text is written uncut.
    int64_t blanks = static_cast<int64_t>(width) - static_cast<int64_t>(s.size());
    if (blanks > 0)
        append(f, nullptr, static_cast<size_t>(blanks));
    append(f, s.data(), s.size());
}

// The cut precedes the padding: 300 bytes at width 260 give 5 blanks and 255 bytes.
void write_str(TextFile& f, std::string_view s, int32_t width) { write_field(f, cut_to_255(s), width); }

void write_int(TextFile& f, int32_t v, int32_t width)
{
    if (pending_io_error != 0)
        return;
    write_field(f, int_to_text(v).view(), width);
}

void write_line_end(TextFile& f)
{
    // Returning here skips the flush as well, whereas statement_end flushes even while an error is
    // pending.
    if (pending_io_error != 0)
        return;
    write_field(f, "\r\n", 0);
    flush_step(f);
}

void statement_end(TextFile& f) { flush_step(f); }

void close_file(TextFile& f)
{
    if (pending_io_error != 0)
        return;
    if (f.mode != FileMode::input && f.mode != FileMode::output) {
        pending_io_error = 103;
        return;
    }
    // A failure here stores its error, but the handle is still released and the file still ends up
    // closed.
    if (f.mode == FileMode::output)
        write_out(f);
    if (!f.on_std_handle && !f.console)
        platform::close(f.handle);
    f.mode = FileMode::closed;
    f.position = 0;
    f.end = 0;
}

uint16_t take_io_error()
{
    uint16_t taken = pending_io_error;
    pending_io_error = 0;
    return taken;
}
