// The platform seam on Linux x86-64: file descriptors, errno mapped onto the
// kit's numbers, arguments, time. Faults and the body's stack have files of
// their own (platform_posix_faults.cpp, platform_posix_stack.cpp).
#include "platform.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Platform error codes, in the numbering the library stores.
enum : uint32_t {
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    invalid_handle = 6,
    not_enough_memory = 8,
    write_protect = 19,
    general_failure = 31,
    sharing_violation = 32,
    invalid_parameter = 87,
    broken_pipe = 109,
    disk_full = 112,
    file_too_large = 223,
};

// missing_entry_code tells a missing file (2) from a missing folder on its
// path (3): the folder part must exist and be a folder.
uint32_t missing_entry_code(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return file_not_found;
    char folder[256];
    size_t length = static_cast<size_t>(slash - path);
    if (length == 0)
        return file_not_found;  // in the root folder
    std::memcpy(folder, path, length);
    folder[length] = 0;
    struct stat st;
    return stat(folder, &st) == 0 && S_ISDIR(st.st_mode) ? file_not_found : path_not_found;
}

// error_code maps errno. Causes without a closer platform code report a
// general failure (stored as 162).
uint32_t error_code(int e)
{
    switch (e) {
    case ENOENT: return file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR: return access_denied;
    case ETXTBSY:
    case EBUSY: return sharing_violation;
    case EMFILE:
    case ENFILE: return too_many_open_files;
    case EBADF: return invalid_handle;
    case ENOMEM: return not_enough_memory;
    case EROFS: return write_protect;
    case EINVAL: return invalid_parameter;
    case EPIPE: return broken_pipe;
    case ENOSPC:
    case EDQUOT: return disk_full;
    case EFBIG: return file_too_large;
    default: return general_failure;
    }
}

// wait_ready blocks on a non-blocking descriptor until it is ready again.
void wait_ready(Handle h, short events)
{
    pollfd p{static_cast<int>(h), events, 0};
    poll(&p, 1, -1);
}

int arguments_given;
char** argument_values;
char own_path[4096];
size_t own_path_length;

}  // namespace

Handle std_handle(StdStream which)
{
    switch (which) {
    case StdStream::input: return STDIN_FILENO;
    case StdStream::output: return STDOUT_FILENO;
    case StdStream::error: return STDERR_FILENO;
    }
    return no_handle;
}

Handle open_existing(std::string_view name, uint32_t& error)
{
    char path[256];
    size_t length = name.size() < 255 ? name.size() : 255;
    for (size_t i = 0; i < length; ++i)
        path[i] = name[i] == '\\' ? '/' : name[i];
    path[length] = 0;
    if (std::memchr(path, 0, length) != nullptr) {
        error = file_not_found;  // no file has a NUL in its name
        return no_handle;
    }

    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno == ENOENT ? missing_entry_code(path) : error_code(errno);
        return no_handle;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = access_denied;
        return no_handle;
    }
    return fd;
}

namespace {

// transfer makes one read or write request, retrying when interrupted and
// waiting when a non-blocking descriptor is not ready.
template <class Request>
Transfer transfer(Handle h, short ready, Request request)
{
    for (;;) {
        ssize_t n = request();
        if (n >= 0)
            return {static_cast<uint32_t>(n), 0};
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            wait_ready(h, ready);
        else if (errno != EINTR)
            return {0, error_code(errno)};
    }
}

}  // namespace

Transfer read(Handle h, void* into, uint32_t size)
{
    return transfer(h, POLLIN, [&] { return ::read(static_cast<int>(h), into, size); });
}

Transfer write(Handle h, const void* from, uint32_t size)
{
    return transfer(h, POLLOUT, [&] { return ::write(static_cast<int>(h), from, size); });
}

bool is_character_device(Handle h)
{
    struct stat st;
    return fstat(static_cast<int>(h), &st) == 0 && S_ISCHR(st.st_mode);
}

void close(Handle h) { ::close(static_cast<int>(h)); }

void keep_arguments(int argc, char** argv)
{
    arguments_given = argc;
    argument_values = argv;
    ssize_t n = readlink("/proc/self/exe", own_path, sizeof own_path);
    own_path_length = n > 0 ? static_cast<size_t>(n) : 0;
}

std::string_view program_path() { return {own_path, own_path_length}; }

int argument_count() { return arguments_given > 0 ? arguments_given - 1 : 0; }

std::string_view argument(int i)
{
    if (i < 1 || i >= arguments_given)
        return {};
    return argument_values[i];
}

TimeOfDay local_time()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
            static_cast<uint16_t>(local.tm_sec), static_cast<uint16_t>(now.tv_nsec / 1000000)};
}

[[noreturn]] void exit_process(uint16_t code)
{
    // A status is one byte here: a non-zero code whose low byte is 0 must
    // not read as success.
    int status = code == 0 ? 0 : (code & 0xFF) == 0 ? 255 : code & 0xFF;
    _exit(status);
}

}  // namespace platform
