// The contestant's output that Kattis passes on standard input, kept in a
// private temporary file for the checker to open by name.
//
// Contracts:
// - A PrivateFile is created readable and writable by its owner only, in
//   TMPDIR (TEMP on Windows) or else the system's temporary folder, and
//   removed when the object ends, on every path.
// - copy_standard_input fails cleanly (false, reason in error) when standard
//   input is closed or unreadable or the copy cannot be written.
#pragma once
#include <string>

namespace judge {

// temp_folder: TMPDIR (TEMP on Windows) when it names a folder, else the
// system's temporary folder.
std::string temp_folder();

class PrivateFile {
public:
    PrivateFile() = default;
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    bool copy_standard_input(std::string& error);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace judge
