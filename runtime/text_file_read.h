// The reading side of TextFile, beyond text_file.h: the rules byte by byte,
// which read_int and read_line_end follow, and the parts they share with
// the rest of the file code.
//
// Contracts:
// - read_int and read_line_end (text_file_inline.h) take a fast way when
//   the whole item lies inside the loaded buffer and is plain (a token of
//   at most 10 decimal digits, "-" allowed, with a separator after it; a
//   line end not at the buffer's last byte): first an inline look with room
//   to spare in the load, then read_int_out_of_line and
//   read_line_end_out_of_line anywhere in it. Otherwise they are exactly
//   the stepwise forms below. All ways leave the same value, position,
//   buffer and pending error (read_fuzz and read_fast_fuzz hold them to it).
// - The stepwise forms are the reading rules as they stand: a token is
//   collected byte by byte, a refill happens the moment a byte is consumed
//   from the end of a load.
#pragma once
#include <cstdint>

#include "text_file.h"

int32_t read_int_stepwise(TextFile& f);
void read_line_end_stepwise(TextFile& f);

// refill asks the OS for up to a buffer of input; 109 (broken pipe) on a
// file that is no console is the end of the input, not an error.
void refill(TextFile& f);

// reading_allowed applies the pending-error and mode rules of every read:
// false, with 104 or 103 stored for a file not in input mode.
bool reading_allowed(TextFile& f);
