// Reading rules of TextFile over real files, pipes and a pty.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/temp_dir.h"
#include "text_file.h"

namespace {

class TextRead : public ::testing::Test {
protected:
    // One pending error is shared by all files, and while it is set reads do nothing, so it is
    // cleared on both sides of a test.
    void SetUp() override { pending_io_error = 0; }
    void TearDown() override { pending_io_error = 0; }

    // open binds f to a fresh file holding `bytes`.
    void open(TextFile& f, std::string_view bytes)
    {
        assign_file(f, dir.write("in", bytes));
        open_read(f);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(pending_io_error, 0);
    }

    TempDir dir;
};

// One step of a read script: 'i' read_int, 'l' read_line_end. For 'i' the
// value, and for every step the error taken right after it.
struct Step {
    char op;
    int32_t value;
    uint16_t error;
};

// The steps of a case run on one open file, each continuing where the one before stopped.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Step> steps;
};

std::string split_crlf()
{
    // The CR is the last byte of the first 256-byte load, its LF the first of the next.
    // Built by appending: g++ 12 at -O3 warns (-Wrestrict) inside "1" + std::string.
    std::string bytes = "1";
    // 1 + 254 blanks + CR make 256 bytes. The script then skips two lines and reads 4; if the LF
    // in the next load counted as a line end of its own, it would read 3.
    bytes.append(254, ' ').append("\r\n3\n4\n");
    return bytes;
}

// roomy: the bytes and a tail of blanks, so that each token has the rest of
// a long load after it.
std::string roomy(std::string bytes) { return bytes.append(40, ' '); }

const ReadCase read_cases[] = {
    // line ends and the end of the file
    {"number before CR LF", "5\r\n", {{'i', 5, 0}, {'i', 0, 0}}},
    {"nothing after the line end", "5\r\n", {{'i', 5, 0}, {'l', 0, 0}, {'i', 0, 106}}},
    {"digits at the very end", "12", {{'i', 12, 0}, {'l', 0, 0}, {'l', 0, 0}}},
    {"empty file", "", {{'l', 0, 0}, {'i', 0, 106}}},
    {"separators only", " \r\n\t \n", {{'i', 0, 0}}},
    {"lone CR ends a line", "1\r2\n", {{'i', 1, 0}, {'l', 0, 0}, {'i', 2, 0}}},
    {"lone CR keeps the next byte", "7 8\r9 10\n11", {{'i', 7, 0}, {'l', 0, 0}, {'i', 9, 0}, {'l', 0, 0}, {'i', 11, 0}}},
    {"LF alone", "1 2\n3", {{'l', 0, 0}, {'i', 3, 0}}},
    {"CR at the end of the file", "1\r", {{'i', 1, 0}, {'l', 0, 0}, {'i', 0, 106}}},
    {"CR LF split across loads", split_crlf(), {{'i', 1, 0}, {'l', 0, 0}, {'l', 0, 0}, {'i', 4, 0}}},
    {"items across lines", "1\n\n 2\t3 rest\nnext 4\n5", {{'i', 1, 0}, {'i', 2, 0}, {'i', 3, 0}, {'l', 0, 0}, {'i', 0, 106}, {'i', 4, 0}, {'l', 0, 0}, {'i', 5, 0}}},
    // tokens
    {"prefixes and signs", "+5 007 $1F &17 %101 -$10", {{'i', 5, 0}, {'i', 7, 0}, {'i', 31, 0}, {'i', 15, 0}, {'i', 5, 0}, {'i', -16, 0}}},
    {"malformed token is consumed whole", "12abc 7", {{'i', 0, 106}, {'i', 7, 0}}},
    {"sign apart from its digits", "- 5", {{'i', 0, 106}, {'i', 5, 0}}},
    {"digit then comma", "5,6 7", {{'i', 0, 106}, {'i', 7, 0}}},
    {"0x1A is an ordinary byte", "\x1a 3", {{'i', 0, 106}, {'i', 3, 0}}},
    {"other control bytes too", "4\x01 3", {{'i', 0, 106}, {'i', 3, 0}}},
    {"limits", "2147483647 -2147483648 2147483648 $FFFFFFFF", {{'i', 2147483647, 0}, {'i', INT32_MIN, 0}, {'i', 0, 106}, {'i', -1, 0}}},
    {"token cut at 255 bytes", std::string(255, '0') + "42 9", {{'i', 0, 0}, {'i', 42, 0}, {'i', 9, 0}}},
    {"long token beyond a buffer load", std::string(300, '1') + " 9", {{'i', 0, 106}, {'i', 0, 106}, {'i', 9, 0}}},
    // tokens with many bytes after them in the load
    {"ten digits to the limits", roomy("2147483647 -2147483648 2147483648 -2147483649 9999999999 7"),
     {{'i', 2147483647, 0}, {'i', INT32_MIN, 0}, {'i', 0, 106}, {'i', 0, 106}, {'i', 0, 106}, {'i', 7, 0}}},
    {"eight and nine digits", roomy("12345678 -87654321 999999999 -100000000 5"),
     {{'i', 12345678, 0}, {'i', -87654321, 0}, {'i', 999999999, 0}, {'i', -100000000, 0}, {'i', 5, 0}}},
    {"leading zeros, also beyond ten digits", roomy("007 -0000000001 00000000042 000000000000 5"),
     {{'i', 7, 0}, {'i', -1, 0}, {'i', 42, 0}, {'i', 0, 0}, {'i', 5, 0}}},
    {"signs", roomy("+5 -+5 - 5 -0 --1 8"),
     {{'i', 5, 0}, {'i', 0, 106}, {'i', 0, 106}, {'i', 5, 0}, {'i', 0, 0}, {'i', 0, 106}, {'i', 8, 0}}},
    {"runs of separators", roomy("1\r\n\r\n2 \t \n3\n\n\n\n\n4"), {{'i', 1, 0}, {'i', 2, 0}, {'i', 3, 0}, {'i', 4, 0}}},
    {"digits then no separator", roomy("1234567a 12345678a 1234567890a 9"), {{'i', 0, 106}, {'i', 0, 106}, {'i', 0, 106}, {'i', 9, 0}}},
    {"CR alone ends lines", roomy("1 9\r2 9\r\r3\r\n4"),
     {{'i', 1, 0}, {'l', 0, 0}, {'i', 2, 0}, {'l', 0, 0}, {'l', 0, 0}, {'i', 3, 0}, {'l', 0, 0}, {'i', 4, 0}}},
};

// Tokens run up to a blank, a line end or 255 bytes. The prefixes are $ for hexadecimal, & for
// octal and % for binary, so &17 is 15. $FFFFFFFF wraps to -1, whereas decimal 2147483648 is
// refused. After 255 zeros the 42 is a token of its own; 300 ones split into 255 and 45, and both
// overflow.
TEST_F(TextRead, Scripts)
{
    for (const auto& c : read_cases) {
        TextFile f;
        open(f, c.bytes);
        for (size_t k = 0; k < c.steps.size(); ++k) {
            const Step& s = c.steps[k];
            // Stays 0 for a read_line_end step, which is why those steps list the value 0.
            int32_t value = 0;
            if (s.op == 'i')
                value = read_int(f);
            else
                read_line_end(f);
            EXPECT_EQ(value, s.value) << c.name << ", step " << k;
            // Taking the error after each step also clears it; otherwise the following step would
            // read nothing.
            EXPECT_EQ(take_io_error(), s.error) << c.name << ", step " << k;
        }
        close_file(f);
    }
}

TEST_F(TextRead, FirstErrorOfAStatementIsKeptAndLaterItemsYieldZero)
{
    TextFile f;
    open(f, "x 5 6\n");
    EXPECT_EQ(read_int(f), 0);
    EXPECT_EQ(read_int(f), 0);  // the error is pending: nothing is read
    EXPECT_EQ(pending_io_error, 106);
    EXPECT_EQ(take_io_error(), 106);
    EXPECT_EQ(take_io_error(), 0);
    // The 5 is still there: the read made under the pending error consumed nothing.
    EXPECT_EQ(read_int(f), 5);
}

// Tokens placed at every byte around the end of the first 256-byte load:
// some fit with room to spare, some end at its last bytes, some run into the
// next load. The numbers in front are read one by one on the way.
struct PlacedToken {
    const char* text;
    int32_t value;
    uint16_t error;
};

const PlacedToken placed_tokens[] = {
    {"7", 7, 0},
    {"-42", -42, 0},
    {"1234567", 1234567, 0},
    {"-12345678", -12345678, 0},
    {"2147483647", 2147483647, 0},
    {"-2147483648", INT32_MIN, 0},
    {"2147483648", 0, 106},
    {"00000000042", 42, 0},
    {"+5", 5, 0},
    {"-", 0, 106},
    {"12x", 0, 106},
    {"$7FFFFFFF", 2147483647, 0},
    {"-2147483649", 0, 106},
    {"12345678901", 0, 106},
};

TEST_F(TextRead, TokensAtEveryPlaceAroundTheEndOfALoad)
{
    for (const auto& c : placed_tokens) {
        for (size_t start = 226; start <= 258; ++start) {
            std::string bytes(start % 2, ' ');
            while (bytes.size() < start)
                bytes += "5 ";
            bytes.append(c.text).append("\r\n9\n");
            TextFile f;
            open(f, bytes);
            for (size_t k = 0; k < start / 2; ++k)
                ASSERT_EQ(read_int(f), 5) << c.text << " at " << start << ", number " << k;
            EXPECT_EQ(read_int(f), c.value) << c.text << " at " << start;
            EXPECT_EQ(take_io_error(), c.error) << c.text << " at " << start;
            read_line_end(f);
            EXPECT_EQ(read_int(f), 9) << c.text << " at " << start;
            EXPECT_EQ(take_io_error(), 0) << c.text << " at " << start;
            close_file(f);
        }
    }
}

// Line ends at every place around the end of a load: a number, its line
// end, an empty line (or one more number) with the same end, a number.
TEST_F(TextRead, LineEndsAtEveryPlaceAroundTheEndOfALoad)
{
    for (const char* end : {"\n", "\r\n", "\r", " 8\r\n"}) {
        for (size_t start = 236; start <= 258; ++start) {
            std::string bytes(start, ' ');
            bytes.append("4").append(end).append(end).append("6 ");
            TextFile f;
            open(f, bytes);
            EXPECT_EQ(read_int(f), 4) << start;
            read_line_end(f);
            read_line_end(f);  // the empty line after it
            EXPECT_EQ(read_int(f), 6) << start;
            EXPECT_EQ(take_io_error(), 0) << start;
            close_file(f);
        }
    }
}

// A short last load leaves the bytes of the load before it behind in the
// buffer. The token that fills the short load to its end is taken up to
// there, and consuming its last byte refills at once: an empty load here.
TEST_F(TextRead, BytesBeyondAShortLoadAreNeverTaken)
{
    for (const char* tail : {"\r\n1234567", "\r\n-123456", " 1234567890"}) {
        std::string first(256, ' ');
        first[255] = '5';
        TextFile f;
        open(f, first + tail);
        EXPECT_EQ(read_int(f), 5) << tail;
        ASSERT_EQ(f.end, std::string(tail).size()) << tail;
        EXPECT_EQ(read_int(f), std::stoi(tail)) << tail;
        EXPECT_EQ(take_io_error(), 0) << tail;
        EXPECT_EQ(f.end, 0) << tail << ": the refill after the last byte found the end of the file";
    }
}

TEST_F(TextRead, PendingErrorFreezesReadsWithRoomToSpare)
{
    TextFile f;
    open(f, roomy("1 2\n3\n"));
    EXPECT_EQ(read_int(f), 1);
    pending_io_error = 9;
    EXPECT_EQ(read_int(f), 0);
    read_line_end(f);
    EXPECT_EQ(f.position, 1);  // nothing consumed
    EXPECT_EQ(take_io_error(), 9);
    EXPECT_EQ(read_int(f), 2);
    read_line_end(f);
    EXPECT_EQ(read_int(f), 3);
}

TEST_F(TextRead, PendingErrorFreezesEveryOperation)
{
    TextFile f;
    open(f, "1 2\n3\n");
    pending_io_error = 7;
    EXPECT_EQ(read_int(f), 0);
    read_line_end(f);
    close_file(f);
    EXPECT_EQ(f.mode, FileMode::input);  // still open
    open_read(f);
    // The calls above neither cleared the 7 nor replaced it with errors of their own.
    EXPECT_EQ(take_io_error(), 7);
    EXPECT_EQ(read_int(f), 1);
    EXPECT_EQ(read_int(f), 2);
}

TEST_F(TextRead, ModesAndOpening)
{
    // The code tells the states apart: 102 for opening a file without a name, 103 for using one
    // that is not open, and 104 for reading one open for output.
    TextFile never_bound;
    open_read(never_bound);
    EXPECT_EQ(take_io_error(), 102);
    read_int(never_bound);
    EXPECT_EQ(take_io_error(), 103);
    close_file(never_bound);
    EXPECT_EQ(take_io_error(), 103);

    TextFile f;
    assign_file(f, dir.write("in", "4"));
    read_int(f);
    EXPECT_EQ(take_io_error(), 103);  // bound but not open
    open_read(f);
    close_file(f);
    EXPECT_EQ(take_io_error(), 0);
    // Closing twice is an error, not a no-op.
    close_file(f);
    EXPECT_EQ(take_io_error(), 103);

    TextFile output;
    bind_handle(output, 1, FileMode::output);
    read_int(output);
    EXPECT_EQ(take_io_error(), 104);
    read_line_end(output);
    EXPECT_EQ(take_io_error(), 104);
}

// Binding a file anew, or closing it, forgets what it had loaded: a read
// then meets the new mode, never the bytes of the old load.
TEST_F(TextRead, ABoundOrClosedFileForgetsItsLoad)
{
    const std::string bytes = roomy("12 34\n56\n");
    TextFile f;
    open(f, bytes);
    EXPECT_EQ(read_int(f), 12);
    bind_handle(f, 1, FileMode::output);
    EXPECT_EQ(read_int(f), 0);
    EXPECT_EQ(take_io_error(), 104);
    read_line_end(f);
    EXPECT_EQ(take_io_error(), 104);

    open(f, bytes);
    EXPECT_EQ(read_int(f), 12);
    assign_file(f, "");
    EXPECT_EQ(read_int(f), 0);
    EXPECT_EQ(take_io_error(), 103);

    open(f, bytes);
    EXPECT_EQ(read_int(f), 12);
    close_file(f);
    read_line_end(f);
    EXPECT_EQ(take_io_error(), 103);
    EXPECT_EQ(read_int(f), 0);
    EXPECT_EQ(take_io_error(), 103);
}

TEST_F(TextRead, OpenFailuresAndNames)
{
    struct OpenCase {
        std::string name;
        uint16_t error;
    };
    dir.write("sub/data", "8 9");
    // 2 means only the last part of the path is missing, 3 that something before it is missing or
    // is not a folder, and 5 that the name is itself a folder. A backslash separates folders just
    // as a slash does.
    const OpenCase cases[] = {
        {(dir.path() / "missing").string(), 2},
        {(dir.path() / "no_such_dir/answer").string(), 3},
        {(dir.path() / "sub/data/below_a_file").string(), 3},
        {(dir.path() / "sub").string(), 5},
        {(dir.path() / "sub/data").string(), 0},
        {(dir.path() / "sub\\data").string(), 0},
    };
    for (const auto& c : cases) {
        TextFile f;
        assign_file(f, c.name);
        open_read(f);
        EXPECT_EQ(take_io_error(), c.error) << c.name;
        EXPECT_EQ(f.mode, c.error == 0 ? FileMode::input : FileMode::closed) << c.name;
        // The open error was taken above, so whatever this read reports is its own.
        int32_t value = read_int(f);
        if (c.error == 0) {
            EXPECT_EQ(value, 8) << c.name;
        } else {
            EXPECT_EQ(take_io_error(), 103) << "a failed open leaves the file closed";
        }
    }
}

TEST_F(TextRead, ReopeningStartsAgainAtTheFirstByte)
{
    TextFile f;
    open(f, "1 2 3");
    EXPECT_EQ(read_int(f), 1);
    EXPECT_EQ(read_int(f), 2);
    // Opening a file that is already open goes back to the start without a close in between.
    open_read(f);
    EXPECT_EQ(read_int(f), 1);
    // A new name may be assigned while the old file is open; the next open_read uses it.
    assign_file(f, dir.write("other", "6"));
    open_read(f);
    EXPECT_EQ(read_int(f), 6);
}

TEST_F(TextRead, EmptyNameReadsStandardInput)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Keeps the real standard input so that it can be put back at the end of the test.
    int saved = dup(0);
    dup2(fds[0], 0);
    close(fds[0]);
    ASSERT_EQ(write(fds[1], "31 ", 3), 3);
    ASSERT_EQ(write(fds[1], "41\n", 3), 3);
    // With the writing end closed, a refill that asks for more meets the end of the file instead
    // of waiting.
    close(fds[1]);

    TextFile f;
    assign_file(f, "");
    open_read(f);
    EXPECT_EQ(read_int(f), 31);
    EXPECT_EQ(read_int(f), 41);
    close_file(f);  // a standard handle is never released
    EXPECT_NE(fcntl(0, F_GETFD), -1);
    dup2(saved, 0);
    close(saved);
}

TEST_F(TextRead, ConsoleRefillMakesOneRequestPerLine)
{
    int master, slave;
    // A new terminal works in line mode: a read on the slave side returns at most one line, and
    // bytes written to the master arrive as if typed.
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(write(master, "12\n", 3), 3);
    TextFile f;
    bind_handle(f, slave, FileMode::input);
    EXPECT_TRUE(f.console);
    // Asking again after the line would block: a hang here fails the test.
    alarm(10);
    EXPECT_EQ(read_int(f), 12);
    // The second line is not typed yet, so the line end must come from the bytes already loaded.
    read_line_end(f);
    ASSERT_EQ(write(master, "34\n", 3), 3);
    EXPECT_EQ(read_int(f), 34);
    alarm(0);
    EXPECT_EQ(take_io_error(), 0);
    close(master);
    close(slave);
}

TEST_F(TextRead, PipeRefillGathersSeveralWrites)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "1", 1), 1);
    ASSERT_EQ(write(fds[1], "23 4", 4), 4);
    close(fds[1]);
    TextFile f;
    bind_handle(f, fds[0], FileMode::input);
    EXPECT_FALSE(f.console);
    // The digits of 123 come from two separate writes, so a token may span them.
    EXPECT_EQ(read_int(f), 123);
    EXPECT_EQ(f.end, 5);  // one load holds both writes
    EXPECT_EQ(read_int(f), 4);
    close(fds[0]);
}

}  // namespace
