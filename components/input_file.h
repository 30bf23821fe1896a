// Reading the task's input file into the segment table.
#pragma once
#include <string_view>

#include "segments.h"
#include "text_file.h"

// read_segments binds f to `name` and reads N and the N segment lines into
// table, keeping the low 16 bits of every number. Each statement is checked:
// a file that cannot be opened or read stops the run with the pending I/O
// error as run-time error. An N above max_segments stops the run with
// run-time error 201 as soon as it is read, before any segment is stored.
// An N of 0 or less reads nothing more. f is closed afterwards.
void read_segments(TextFile& f, std::string_view name, SegmentTable& table);
