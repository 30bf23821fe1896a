#include "private_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#define open_file(path) _open((path), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE)
#define read_fd _read
#define write_fd _write
#define close_fd _close
#else
#include <unistd.h>
#define read_fd ::read
#define write_fd ::write
#define close_fd ::close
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
    auto system = std::filesystem::temp_directory_path(ec);
    return ec ? std::string(".") : system.string();
}

namespace {

// create_private makes a new file of the owner's only; -1 on failure.
int create_private(std::string& path)
{
    std::string pattern = (std::filesystem::path(temp_folder()) / "kattis-output-XXXXXX").string();
#ifdef _WIN32
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = pattern;
        if (_mktemp_s(name.data(), name.size() + 1) != 0)
            return -1;
        int fd = open_file(name.c_str());
        if (fd >= 0) {
            path = name;
            return fd;
        }
    }
    return -1;
#else
    int fd = mkstemp(pattern.data());  // mode 0600
    if (fd >= 0)
        path = pattern;
    return fd;
#endif
}

bool write_all(int fd, const char* from, std::size_t size)
{
    while (size > 0) {
        auto n = write_fd(fd, from, static_cast<unsigned>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// input_open: whether descriptor 0 is there at all. Tested first: a closed
// one would be reused by the temporary file itself.
bool input_open()
{
#ifdef _WIN32
    return _get_osfhandle(0) != -1;
#else
    return fcntl(0, F_GETFD) != -1;
#endif
}

}  // namespace

PrivateFile::~PrivateFile()
{
    if (!path_.empty())
        std::remove(path_.c_str());
}

bool PrivateFile::copy_standard_input(std::string& error)
{
    if (!input_open()) {
        error = "standard input (the team output) is closed";
        return false;
    }
    int fd = create_private(path_);
    if (fd < 0) {
        error = std::string("no temporary file for the team output: ") + std::strerror(errno);
        return false;
    }
#ifdef _WIN32
    _setmode(0, _O_BINARY);
#endif
    char buffer[1 << 16];
    for (;;) {
        auto n = read_fd(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::string("cannot read the team output: ") + std::strerror(errno);
            close_fd(fd);
            return false;
        }
        if (n == 0)
            break;
        if (!write_all(fd, buffer, static_cast<std::size_t>(n))) {
            error = std::string("cannot keep the team output: ") + std::strerror(errno);
            close_fd(fd);
            return false;
        }
    }
    if (close_fd(fd) != 0) {
        error = std::string("cannot keep the team output: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace judge
