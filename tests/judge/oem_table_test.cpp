// The OEM table against the platform's converter, byte by byte.
#include <gtest/gtest.h>

#include "iconv_text.h"
#include "oem_table.h"

namespace {

TEST(OemTable, EveryByteAsTheCLibraryConvertsCodePage850)
{
    for (int b = 0; b < 256; ++b) {
        std::optional<std::u32string> expected = decode(std::string(1, static_cast<char>(b)), "CP850");
        ASSERT_TRUE(expected && expected->size() == 1) << "iconv has no code page 850 for byte " << b;
        EXPECT_EQ(static_cast<uint32_t>(judge::oem_char(static_cast<unsigned char>(b))),
                  static_cast<uint32_t>((*expected)[0]))
            << "byte " << b;
    }
}

TEST(OemTable, TheCheckersLetters)
{
    // The four letters the checkers' messages use, by the code page's bytes.
    EXPECT_EQ(judge::oem_char(0x84), U'\u00E4');  // ä
    EXPECT_EQ(judge::oem_char(0x94), U'\u00F6');  // ö
    EXPECT_EQ(judge::oem_char(0x81), U'\u00FC');  // ü
    EXPECT_EQ(judge::oem_char(0xE4), U'\u00F5');  // õ
}

}  // namespace
