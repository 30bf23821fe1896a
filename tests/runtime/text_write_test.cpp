// Writing rules of TextFile, observed on a packet socket so that every
// request made to the OS arrives as one packet.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "text_file.h"

namespace {

class TextWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        pending_io_error = 0;
        // A packet socket keeps the bounds of each write, and SOCK_NONBLOCK lets packets stop once
        // the queue is empty instead of waiting.
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0, ends), 0);
        bind_handle(out, ends[0], FileMode::output);
    }
    void TearDown() override
    {
        pending_io_error = 0;
        close(ends[0]);
        close(ends[1]);
    }

    // packets returns every write request received so far.
    std::vector<std::string> packets()
    {
        std::vector<std::string> got;
        char buffer[4096];
        // An empty packet gives n = 0 and is kept. A closed peer would also give 0, again and
        // again, so ends[0] must stay open while this runs.
        for (ssize_t n; (n = recv(ends[1], buffer, sizeof buffer, 0)) >= 0;)
            got.emplace_back(buffer, static_cast<size_t>(n));
        return got;
    }

    using Packets = std::vector<std::string>;
    int ends[2];
    TextFile out;
};

TEST_F(TextWrite, FieldWidths)
{
    struct Field {
        const char* text;
        int32_t width;
        const char* written;
    };
    // The width is a minimum: short text is padded on the left, and a smaller or negative width
    // cuts nothing. Even the empty text in width 0 makes one request when the statement ends, an
    // empty packet.
    const Field fields[] = {
        {"OK", 0, "OK"}, {"OK", 2, "OK"}, {"OK", -5, "OK"}, {"OK", 5, "   OK"}, {"", 3, "   "}, {"", 0, ""},
    };
    for (const auto& f : fields) {
        write_str(out, f.text, f.width);
        statement_end(out);
        auto got = packets();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], f.written) << f.text << " in " << f.width;
    }
    // Numbers follow each other without a separator: two blanks and 7, then -2147483648, 0 and
    // 2147483647, all in one request.
    write_int(out, 7, 3);
    write_int(out, INT32_MIN, 0);
    write_int(out, 0, 0);
    write_int(out, 2147483647, 0);
    write_line_end(out);
    EXPECT_EQ(packets(), Packets{"  7-214748364802147483647\r\n"});
}

TEST_F(TextWrite, EachStatementReachesTheOsWhenItEnds)
{
    write_str(out, "a", 0);
    write_str(out, "b", 0);
    EXPECT_TRUE(packets().empty());
    // write_line_end sends the buffer by itself; a statement without a line end needs
    // statement_end.
    write_line_end(out);
    write_str(out, "c", 0);
    statement_end(out);
    EXPECT_EQ(packets(), (Packets{"ab\r\n", "c"}));
}

TEST_F(TextWrite, LongStatementGoesOutIn256BytePieces)
{
    std::string text(255, 'x');
    write_str(out, text, 0);
    write_str(out, text, 0);
    // The field starts at byte 510, so its 298 blanks cross the bounds at 512 and 768. In all, 255
    // + 255 + 300 + 2 = 812 bytes make three full pieces and one of 44.
    write_str(out, "yy", 300);  // a field split across write-outs
    write_line_end(out);
    std::string all = text + text + std::string(298, ' ') + "yy\r\n";
    EXPECT_EQ(packets(), (Packets{all.substr(0, 256), all.substr(256, 256), all.substr(512, 256), all.substr(768)}));
}

TEST_F(TextWrite, FullBufferWaitsForTheNextByteOrTheFlush)
{
    write_str(out, std::string(200, 'a'), 56);
    EXPECT_TRUE(packets().empty());
    statement_end(out);
    EXPECT_EQ(packets(), Packets{std::string(200, 'a')});

    // Were the buffer sent as soon as it filled, the line end would have nothing left and would
    // send an empty packet after it.
    write_str(out, std::string(254, 'b'), 0);
    write_line_end(out);  // exactly 256 bytes: one request
    EXPECT_EQ(packets(), Packets{std::string(254, 'b') + "\r\n"});
}

TEST_F(TextWrite, PendingErrorWritesNothingButStatementEndStillFlushes)
{
    // Buffered before the error is set, so these bytes belong to the part that still goes out.
    write_str(out, "ab", 0);
    pending_io_error = 5;
    write_str(out, "cd", 0);
    write_int(out, 9, 0);
    write_line_end(out);
    EXPECT_TRUE(packets().empty());
    // Sends what was buffered earlier without clearing the error, which is still 5 below.
    statement_end(out);
    EXPECT_EQ(packets(), Packets{"ab"});
    EXPECT_EQ(take_io_error(), 5);
}

TEST_F(TextWrite, WrongModes)
{
    TextFile input;
    // The socket could take these bytes, so 105 comes from the mode and not from the OS.
    bind_handle(input, ends[1], FileMode::input);
    write_str(input, "x", 0);
    EXPECT_EQ(take_io_error(), 105);
    write_line_end(input);
    EXPECT_EQ(take_io_error(), 105);
    TextFile bound;
    assign_file(bound, "somewhere");
    write_int(bound, 1, 0);
    EXPECT_EQ(take_io_error(), 103);
    TextFile never;
    write_line_end(never);
    EXPECT_EQ(take_io_error(), 103);
}

TEST_F(TextWrite, RefusedWriteIs101AndLaterOutputIsSkipped)
{
    // Writing to a pipe without a reader raises SIGPIPE, which would end the process before the
    // error could be seen.
    signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    TextFile f;
    bind_handle(f, fds[1], FileMode::output);
    write_str(f, "lost", 0);
    write_line_end(f);
    EXPECT_EQ(pending_io_error, 101);
    write_str(f, "also lost", 0);
    // The refused write emptied the buffer, and the pending error kept the second text out of it.
    EXPECT_EQ(f.position, 0);  // bytes are dropped, nothing is buffered
    EXPECT_EQ(take_io_error(), 101);
    close(fds[1]);
}

TEST_F(TextWrite, CloseWritesTheBufferOutAndKeepsAStandardHandle)
{
    write_str(out, "waiting", 0);
    EXPECT_TRUE(packets().empty());
    // Closing sends the buffer without a statement_end before it.
    close_file(out);
    EXPECT_EQ(packets(), Packets{"waiting"});
    EXPECT_EQ(out.mode, FileMode::closed);
    EXPECT_NE(fcntl(ends[0], F_GETFD), -1) << "a handle bound as a standard one is never released";
    write_str(out, "x", 0);
    EXPECT_EQ(take_io_error(), 103);
}

}  // namespace
