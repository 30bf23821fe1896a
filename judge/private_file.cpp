/*
 * Helpers for temporary files and descriptors: create_private asks temp_folder where to put a new
 * file and hands back its open descriptor, write_all fills a descriptor, and empty_input supplies
 * one that reads as empty.
 */
#include "private_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace judge {

std::string temp_folder()
{
#ifdef _WIN32
    const char* given = std::getenv("TEMP");
#else
    const char* given = std::getenv("TMPDIR");
#endif
    std::error_code ec;
    if (given != nullptr && *given != 0 && std::filesystem::is_directory(given, ec))
        return given;
    // Reached when the setting is unset, empty or no directory; if this fails too, the current
    // folder serves.
    auto system = std::filesystem::temp_directory_path(ec);
    return ec ? std::string(".") : system.string();
}

int create_private(std::string& path)
{
    std::string pattern = (std::filesystem::path(temp_folder()) / "kattis-output-XXXXXX").string();
#ifdef _WIN32
    for (int attempt = 0; attempt < 100; ++attempt) {
        // _mktemp_s overwrites the X's, so each attempt needs a fresh copy.
        std::string name = pattern;
        if (_mktemp_s(name.data(), name.size() + 1) != 0)
            return -1;
        int fd = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            path = name;
            return fd;
        }
    }
    return -1;
#else
    int fd = mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600
    if (fd >= 0)
        path = pattern;
    return fd;
#endif
}

// A short write continues from where it stopped: 4096 of 10000 bytes taken leaves 5904. A zero
// return counts as failure, else the loop could spin.
bool write_all(int fd, const char* from, std::size_t size)
{
    while (size > 0) {
#ifdef _WIN32
        auto n = _write(fd, from, static_cast<unsigned>(size));
#else
        auto n = ::write(fd, from, size);
#endif
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

#ifndef _WIN32
int empty_input()
{
    int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // With no writer left, a read meets end of file at once instead of blocking.
    close(ends[1]);
    return ends[0];
}
#endif

}  // namespace judge
