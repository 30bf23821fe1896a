// The argument table and the splitting of one command-line string.
#pragma once
#include <cstdint>
#include <string_view>

// split_command_line splits `line` into arguments by the blank, control-byte
// and quoting rules. The unquoted bytes go to `storage` (line.size() bytes
// suffice); views into it go to out[0..max_out). Returns how many arguments
// were scanned, the typed program name (out[0]) included, even past max_out.
int split_command_line(std::string_view line, char* storage, std::string_view* out, int max_out);

// arg_count: the number of arguments after the program path.
int32_t arg_count();

// arg(i): entry i cut to 255 bytes; entry 0 is the program's full path;
// empty when i < 0 or i > arg_count().
std::string_view arg(int32_t i);
