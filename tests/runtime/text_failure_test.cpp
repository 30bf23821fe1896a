// Failures of the OS beneath TextFile, made with real handles that refuse:
// reads that fail during a refill and writes that the OS takes only in part.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../support/temp_dir.h"
#include "text_file.h"

namespace {

class TextFailure : public ::testing::Test {
protected:
    void SetUp() override { pending_io_error = 0; }
    void TearDown() override { pending_io_error = 0; }
    TempDir dir;
};

struct RefusedRead {
    const char* name;
    int (*open)(const TempDir&);
    uint16_t error;
};

const RefusedRead refused_reads[] = {
    {"a folder", [](const TempDir& d) { return ::open(d.path().c_str(), O_RDONLY | O_DIRECTORY); }, 5},
    {"a file open for writing only", [](const TempDir& d) { return ::open(d.write("w", "7").c_str(), O_WRONLY); }, 6},
    {"a console open for writing only", [](const TempDir&) { return ::open("/dev/null", O_WRONLY); }, 6},
    {"an unconnected socket", [](const TempDir&) { return socket(AF_UNIX, SOCK_STREAM, 0); }, 87},
};

TEST_F(TextFailure, RefillErrorIsKeptOverAMalformedNumber)
{
    for (const auto& c : refused_reads) {
        int fd = c.open(dir);
        ASSERT_GE(fd, 0) << c.name;
        TextFile f;
        bind_handle(f, fd, FileMode::input);
        EXPECT_EQ(read_int(f), 0) << c.name;
        EXPECT_EQ(take_io_error(), c.error) << c.name << ": the read's error, not 106";
        read_line_end(f);
        EXPECT_EQ(take_io_error(), c.error) << c.name;
        close(fd);
    }
}

volatile sig_atomic_t size_signals;

// With a file-size limit the OS takes the bytes up to the limit and
// refuses the rest, signalling each refusal.
TEST_F(TextFailure, PartialWriteAsksAgainForTheRest)
{
    int fd = ::open(dir.write("out", "").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    struct sigaction counting{}, saved_action{};
    counting.sa_handler = [](int) { size_signals = size_signals + 1; };
    sigaction(SIGXFSZ, &counting, &saved_action);
    rlimit saved_limit;
    getrlimit(RLIMIT_FSIZE, &saved_limit);
    rlimit limit{100, saved_limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    TextFile f;
    bind_handle(f, fd, FileMode::output);
    size_signals = 0;
    write_str(f, std::string(200, 'a'), 0);
    statement_end(f);
    int signals = size_signals;

    setrlimit(RLIMIT_FSIZE, &saved_limit);
    sigaction(SIGXFSZ, &saved_action, nullptr);
    close(fd);
    EXPECT_EQ(TempDir::read(dir.path() / "out"), std::string(100, 'a'));
    EXPECT_EQ(signals, 1) << "one more request for the last 100 bytes";
    EXPECT_EQ(take_io_error(), 101);
}

TEST_F(TextFailure, MappingOfPlatformCodes)
{
    const std::pair<uint32_t, uint16_t> codes[] = {
        {2, 2}, {3, 3}, {5, 5}, {18, 18}, {19, 150}, {31, 162}, {32, 5}, {33, 33}, {109, 109}, {0x10005, 5},
        // low 16 bits of 0 would read as no error at all
        {0x10000, 162}, {0xFFFF0000, 162}, {0, 162},
    };
    for (auto [code, stored] : codes)
        EXPECT_EQ(map_os_error(code), stored) << code;
}

}  // namespace
