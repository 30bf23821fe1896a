#include "feed.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// put writes all of [p, p + n) or gives up when the reader has gone.
bool put(int fd, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t done = write(fd, p, n);
        if (done <= 0)
            return false;
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

int unread_bytes(int fd)
{
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

}  // namespace

MemoryFile::MemoryFile(std::string_view bytes) : fd_(memfd_create("answer", MFD_CLOEXEC))
{
    if (fd_ < 0 || !put(fd_, bytes.data(), bytes.size()) || lseek(fd_, 0, SEEK_SET) != 0)
        std::abort();  // the harness itself failed; no verdict on the library
}

MemoryFile::~MemoryFile() { close(fd_); }

uint64_t MemoryFile::offset() const { return static_cast<uint64_t>(lseek(fd_, 0, SEEK_CUR)); }

PacedPipe::PacedPipe(std::string_view bytes, std::vector<uint32_t> chunks)
    : bytes_(bytes), chunks_(std::move(chunks))
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        std::abort();
    read_end_ = ends[0];
    write_end_ = ends[1];
    writer_ = std::thread([this] { write_all(); });
}

PacedPipe::~PacedPipe()
{
    stop_ = true;
    close(read_end_);  // a writer still writing gets EPIPE and gives up
    writer_.join();
}

// write_all paces the chunks: the next one goes in only when the pipe is
// empty, that is when the reader has taken all of the last one.
void PacedPipe::write_all()
{
    size_t at = 0;
    for (size_t i = 0; at < bytes_.size() && !stop_; ++i) {
        size_t n = std::min<size_t>(chunks_.empty() ? bytes_.size() : chunks_[i % chunks_.size()],
                                    bytes_.size() - at);
        if (!put(write_end_, bytes_.data() + at, n))
            break;
        at += n;
        while (!stop_ && unread_bytes(write_end_) > 0)
            sched_yield();
    }
    close(write_end_);
}
