// Feeds: real handles that deliver a fuzz input to a TextFile.
//
// - MemoryFile: a memfd holding the bytes, read as a regular file: every
//   refill gets a whole 256-byte load but the last, and the descriptor's
//   offset tells how far the library has read.
// - PacedPipe: a pipe and a writer thread that writes the bytes in chunks of
//   the given sizes and waits until each chunk has been taken before it
//   writes the next. Every read request then returns at most the rest of
//   one chunk, so a refill must gather its load from several short reads.
//   The writer closes its end after the last chunk: end of file.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }
    // offset: how many bytes the reader has taken from the descriptor.
    uint64_t offset() const;

private:
    int fd_;
};

class PacedPipe {
public:
    PacedPipe(std::string_view bytes, std::vector<uint32_t> chunks);
    // Stops the writer even when the reader left bytes unread.
    ~PacedPipe();
    PacedPipe(const PacedPipe&) = delete;
    PacedPipe& operator=(const PacedPipe&) = delete;

    int fd() const { return read_end_; }

private:
    void write_all();

    std::string bytes_;
    std::vector<uint32_t> chunks_;
    int read_end_ = -1;
    int write_end_ = -1;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};
