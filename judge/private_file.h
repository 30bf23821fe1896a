// Private temporary files of the bridge's own, and the checker's empty
// standard input.
//
// Contracts:
// - create_private makes a new file readable and writable by its owner
//   only, in temp_folder(), and gives its name; -1 (errno set) on failure.
// - write_all writes every byte or returns false (errno set).
#pragma once
#include <cstddef>
#include <string>

namespace judge {

// temp_folder: TMPDIR (TEMP on Windows) when it names a folder, else the
// system's temporary folder.
std::string temp_folder();

int create_private(std::string& path);

bool write_all(int fd, const char* from, std::size_t size);

#ifndef _WIN32
// empty_input: a descriptor (close-on-exec) that reads as an empty file:
// /dev/null, or where a sandbox has none, a pipe whose writing end is
// already closed. -1 (errno set) when neither can be had.
int empty_input();
#endif

}  // namespace judge
