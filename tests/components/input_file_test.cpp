// Reading the input file into the table, over real files.
#include <gtest/gtest.h>

#include <memory>

#include "../support/temp_dir.h"
#include "input_file.h"
#include "segments.h"
#include "text_file.h"

namespace {

// The fixture is new for each test, but pending_io_error is not one of its members, so SetUp
// clears it lest one test's error show up in the next.
class ReadSegments : public ::testing::Test {
protected:
    void SetUp() override { pending_io_error = 0; }

    // read fills a fresh table from a file holding `bytes`.
    std::unique_ptr<SegmentTable> read(std::string_view bytes)
    {
        auto table = std::make_unique<SegmentTable>();
        // Calls within one test share the file name and the TextFile, which is why the loop over
        // counts checks that each read leaves it closed.
        read_segments(file, dir.write("input", bytes), *table);
        return table;
    }

    TempDir dir;
    TextFile file;
};

void expect_segment(const Segment& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    EXPECT_EQ(s.x1, x1);
    EXPECT_EQ(s.y1, y1);
    EXPECT_EQ(s.x2, x2);
    EXPECT_EQ(s.y2, y2);
}

TEST_F(ReadSegments, KeepsTheLow16Bits)
{
    // 65538 - 65536 gives a count of 2; likewise 40000 becomes -25536, -32769 becomes 32767, 70000
    // becomes 4464, and $FFFF, hexadecimal 65535, becomes -1.
    auto table = read("65538\r\n40000 65539 -32769 70000\r\n-40000 0 $FFFF 1\r\n");
    EXPECT_EQ(table->segment_count, 2);
    expect_segment(table->segments[1], -25536, 3, 32767, 4464);
    expect_segment(table->segments[2], 25536, 0, -1, 1);
}

TEST_F(ReadSegments, IgnoresTheRestOfEachLineAndWhatFollows)
{
    auto table = read("2 segments\n1 2 3 4 and more\r\n5 6 7 8\nnot a number\n");
    EXPECT_EQ(pending_io_error, 0);
    EXPECT_EQ(table->segment_count, 2);
    expect_segment(table->segments[1], 1, 2, 3, 4);
    expect_segment(table->segments[2], 5, 6, 7, 8);
    EXPECT_EQ(file.mode, FileMode::closed);
}

TEST_F(ReadSegments, NumbersMaySpanLines)
{
    auto table = read("1\n1 2\n3\n4 x\nnot read\n");
    EXPECT_EQ(table->segment_count, 1);
    expect_segment(table->segments[1], 1, 2, 3, 4);
}

TEST_F(ReadSegments, NoSegmentLineForZeroOrNegativeCount)
{
    // 65536 has sixteen zero low bits and counts as 0, while -5 stays negative, so the check below
    // is for at most 0.
    for (std::string_view count : {"0", "-5", "65536"}) {
        SCOPED_TRACE(count);
        auto table = read(std::string(count) + "\r\nnot a number\r\n");
        EXPECT_EQ(pending_io_error, 0);
        EXPECT_LE(table->segment_count, 0);
        EXPECT_EQ(file.mode, FileMode::closed);
    }
}

TEST_F(ReadSegments, FullTable)
{
    // This literal must equal max_segments, the bound of the loop that writes the lines.
    std::string bytes = "1000\n";
    for (int i = 1; i <= max_segments; ++i)
        bytes += std::to_string(i) + " 0 " + std::to_string(-i) + " 1\n";
    auto table = read(bytes);
    EXPECT_EQ(table->segment_count, max_segments);
    expect_segment(table->segments[max_segments], 1000, 0, -1000, 1);
}

}  // namespace
