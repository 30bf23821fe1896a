// read_int and read_line_end: a fast way for the common case in front of
// the rules byte by byte.
//
// The fast way only looks: it changes nothing unless the whole item lies in
// the loaded bytes, where the rules would take the same bytes without a
// refill (one happens only when a byte is consumed from the end of a load),
// so falling back to the rules from where it began is always right.
#include "text_file_read.h"

#include "int_text.h"
#include "short_string.h"

namespace {

bool is_separator(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool exhausted(const TextFile& f) { return f.position >= f.end; }

void consume(TextFile& f)
{
    if (++f.position >= f.end)
        refill(f);
}

// int_in_buffer: the separators and a token of at most 10 decimal digits,
// "-" allowed, all before the end of the load and followed by a separator
// there. The value is checked against the limit of its sign.
bool int_in_buffer(TextFile& f, int32_t& value)
{
    const unsigned char* p = f.buffer + f.position;
    const unsigned char* end = f.buffer + f.end;
    while (p < end && is_separator(*p))
        ++p;
    bool negative = p < end && *p == '-';
    p += negative;
    const unsigned char* digits = p;
    uint64_t magnitude = 0;
    for (unsigned d; p < end && (d = static_cast<unsigned>(*p) - '0') < 10; ++p)
        magnitude = magnitude * 10 + d;
    if (p == end || !is_separator(*p) || p == digits || p - digits > 10)
        return false;
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return false;
    f.position = static_cast<uint16_t>(p - f.buffer);
    value = static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude));
    return true;
}

// line_end_in_buffer: an LF, or a CR with the byte after it, in the load.
bool line_end_in_buffer(TextFile& f)
{
    for (uint16_t i = f.position; i < f.end; ++i) {
        unsigned char c = f.buffer[i];
        if (c == '\n') {
            f.position = static_cast<uint16_t>(i + 1);
            return true;
        }
        if (c == '\r') {
            if (i + 1 >= f.end)
                return false;  // what follows the CR comes with the next load
            f.position = static_cast<uint16_t>(i + 1 + (f.buffer[i + 1] == '\n'));
            return true;
        }
    }
    return false;
}

bool fast_allowed(const TextFile& f) { return pending_io_error == 0 && f.mode == FileMode::input; }

}  // namespace

int32_t read_int(TextFile& f)
{
    int32_t value;
    if (fast_allowed(f) && int_in_buffer(f, value))
        return value;
    return read_int_stepwise(f);
}

void read_line_end(TextFile& f)
{
    if (fast_allowed(f) && line_end_in_buffer(f))
        return;
    read_line_end_stepwise(f);
}

int32_t read_int_stepwise(TextFile& f)
{
    if (!reading_allowed(f))
        return 0;
    if (exhausted(f))
        refill(f);
    ShortString token;
    if (!exhausted(f)) {
        while (is_separator(f.buffer[f.position])) {
            consume(f);
            if (exhausted(f))
                return 0;
        }
        do {
            token.push_back(static_cast<char>(f.buffer[f.position]));
            consume(f);
        } while (token.length < ShortString::capacity && !exhausted(f) && !is_separator(f.buffer[f.position]));
    }
    int32_t value = 0;
    // A refill that failed on the way has stored its own error: keep it.
    if (!convert_token(token.view(), value) && pending_io_error == 0)
        pending_io_error = 106;
    return value;
}

void read_line_end_stepwise(TextFile& f)
{
    if (!reading_allowed(f))
        return;
    if (exhausted(f))
        refill(f);
    while (!exhausted(f)) {
        unsigned char c = f.buffer[f.position++];
        if (c == '\n')
            return;
        if (exhausted(f))
            refill(f);
        if (c == '\r') {
            if (!exhausted(f) && f.buffer[f.position] == '\n')
                ++f.position;
            return;
        }
    }
}
