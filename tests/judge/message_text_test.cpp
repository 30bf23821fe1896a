// Checker text for judge systems: valid UTF-8 whatever the bytes, CR LF as
// LF, control bytes visible, every result bounded, and CMS's character rule.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "iconv_text.h"
#include "message_text.h"
#include "text_rules.h"

namespace {

using judge::cut_mark;

// One converter under test with the rule its results must keep, so the tests below can put every
// converter through the same inputs. The second argument of apply is the limit on the result,
// counted in bytes.
struct Function {
    const char* name;
    std::function<std::string(std::string_view, std::size_t)> apply;
    std::function<bool(char32_t)> allowed;  // for every code point of a result
};

const Function functions[] = {
    {"oem_to_utf8", judge::oem_to_utf8, [](char32_t c) { return c == '\n' || !is_control(c); }},
    {"one_line", judge::one_line, [](char32_t c) { return !is_control(c); }},
    {"cms_safe_line", judge::cms_safe_line, [](char32_t c) { return !cms_refuses(c); }},
};

// expect_well_formed: valid UTF-8 (by iconv), within the limit, and only
// code points the function may give.
void expect_well_formed(const Function& f, std::string_view input, std::size_t limit)
{
    // The limit counts bytes of UTF-8, not characters: a result of three letters ä has size 6.
    std::string out = f.apply(input, limit);
    EXPECT_LE(out.size(), limit) << f.name;
    std::optional<std::u32string> points = decode(out, "UTF-8");
    // A fatal assertion leaves only this helper, which is enough to keep the loop below from
    // reading an empty optional; the calling test goes on with its next input.
    ASSERT_TRUE(points) << f.name << " gave invalid UTF-8";
    for (char32_t c : *points)
        EXPECT_TRUE(f.allowed(c)) << f.name << " gave U+" << std::hex << static_cast<uint32_t>(c);
}

TEST(MessageText, EveryByteValue)
{
    for (const Function& f : functions)
        for (int b = 0; b < 256; ++b)
            expect_well_formed(f, std::string(1, static_cast<char>(b)), 64);
}

TEST(MessageText, RandomBytes)
{
    // The seed is fixed, so a failing round comes back on the next run.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
    for (int round = 0; round < 2000; ++round) {
        std::string input(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : input)
            c = static_cast<char>(byte(random));
        // Each function draws its own limit from 0 to 300, so the same input is sometimes cut,
        // sometimes whole, and sometimes has no room at all.
        for (const Function& f : functions)
            expect_well_formed(f, input, static_cast<std::size_t>(length(random)));
    }
}

TEST(MessageText, OneMegabyteTokenIsCutToTheLimit)
{
    const std::string token(1 << 20, '7');
    const std::string letters(1 << 20, '\x84');  // ä: two bytes each in UTF-8
    const std::string controls(1 << 20, '\x01');  // four bytes each as escapes
    for (const Function& f : functions)
        for (const std::string* input : {&token, &letters, &controls})
            for (std::size_t limit : {0, 1, 4, 5, 6, 7, 100, 4096}) {
                std::string out = f.apply(*input, limit);
                expect_well_formed(f, *input, limit);
                // The mark takes five bytes, so the limits 4, 5, 6 and 7 lie on both sides of it;
                // under five bytes no mark is asked for.
                if (limit >= cut_mark.size()) {
                    EXPECT_TRUE(out.ends_with(cut_mark)) << f.name << " limit " << limit;
                }
                // A character or escape is dropped whole when it does not fit, which may leave a
                // few bytes unused. With limit 100 the mark leaves 95 bytes: 23 escapes of four
                // bytes fill 92, the result has 97, and 97 + 4 still reaches 100.
                EXPECT_GE(out.size() + 4, limit) << f.name << ": cut far below the limit";
            }
}

TEST(MessageText, FittingTextIsNotCut)
{
    // Four bytes go in, but CR LF becomes one LF, so the result is exactly three: the limit
    // applies to the converted text, not to the input.
    EXPECT_EQ(judge::oem_to_utf8("OK\r\n", 3), "OK\n");
    EXPECT_EQ(judge::one_line("Korras", 6), "Korras");
    // Converted, this is seven bytes, one too many; the five of the mark then leave room for the K
    // alone.
    EXPECT_EQ(judge::oem_to_utf8("Korras\r\n", 6), "K[...]");
}

// A cut keeps the text up to the last character boundary that leaves room
// for the mark, however the characters came: in runs of plain ASCII, as
// two-byte letters or as escapes.
TEST(MessageText, CutsFallOnTheLastBoundaryBeforeTheMark)
{
    struct Row {
        std::string oem;
        std::size_t limit;
        std::string utf8;
    };
    const Row rows[] = {
        {"abcdefghij", 8, "abc[...]"},
        {"abcdefgh", 8, "abcdefgh"},
        {"abcdef", 5, "[...]"},
        {"abcd", 3, "[.."},
        {"ab\x84" "cdefgh", 9, "ab\u00E4[...]"},
        {"ab\x84" "cdefgh", 10, "ab\u00E4" "cdefgh"},
        {"a\x07" "bcdefgh", 9, "a[...]"},
        {"ab\r\ncdefghijk", 12, "ab\ncdefghijk"},
        {"ab\r\ncdefghijkl", 12, "ab\ncdef[...]"},
        {"abcdefg\x84\x84xyz", 12, "abcdefg[...]"},
        {"abcdef\x84\x84xyz", 12, "abcdef[...]"},
        {"abcdef\x84\x84xyzw", 13, "abcdef\u00E4[...]"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(judge::oem_to_utf8(r.oem, r.limit), r.utf8) << r.oem << " to " << r.limit;
}

TEST(MessageText, OemConversion)
{
    struct Row {
        std::string oem, utf8;
    };
    // A lone CR ends a line as CR LF does, while LF followed by CR counts as two line ends. The
    // last row gives its length because the text ends in a zero byte, which a plain literal would
    // lose.
    const Row rows[] = {
        {"v\x84ljundafaili lugemine...\r\n...loetud\r\n", "v\u00E4ljundafaili lugemine...\n...loetud\n"},
        {"S\x81ntaks on: C:\\x.exe sisendfail v\x84ljundfail\r\n",
         "S\u00FCntaks on: C:\\x.exe sisendfail v\u00E4ljundfail\n"},
        {"\xE4\x94", "\u00F5\u00F6"},
        {"a\rb", "a\nb"},
        {"a\r\r\nb\r", "a\n\nb\n"},
        {"a\n\rb", "a\n\nb"},
        {std::string("\tx\x1A\x7F\x00", 5), "\\x09x\\x1A\\x7F\\x00"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(judge::oem_to_utf8(r.oem, 4096), r.utf8) << r.oem;
}

TEST(MessageText, SingleLines)
{
    EXPECT_EQ(judge::one_line("19.25\n12.25\n", 100), "19.25 / 12.25");
    // Only the final line end is dropped; an empty line in the middle keeps its place between two
    // separators.
    EXPECT_EQ(judge::one_line("a\n\nb", 100), "a /  / b");
    // The input here is UTF-8 already, so C2 85 is the single control U+0085, and a CR without LF
    // is escaped, not taken as a line end.
    EXPECT_EQ(judge::one_line("a\rb\xC2\x85", 100), "a\\x0Db\\u0085");
    // FF, C0 80 and the surrogate form ED A0 80 are not valid UTF-8; each of the six bytes gives
    // its own replacement character.
    EXPECT_EQ(judge::one_line("\xC3\xA4\xFF\xC0\x80\xED\xA0\x80", 100), "\u00E4\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    // U+00A3 and U+00BF lie in the refused range up to U+00BF and are escaped; U+00C0 is the first
    // code point past it and stays.
    EXPECT_EQ(judge::cms_safe_line("v\u00E4ljund \u00A3 \u00BF \u00C0\n\u2591", 100),
              "v\u00E4ljund \\u00A3 \\u00BF \u00C0 / \u2591");
}

TEST(MessageText, EveryOemByteIsAcceptedByCms)
{
    for (int b = 0; b < 256; ++b) {
        std::string line = judge::cms_safe_line(judge::oem_to_utf8(std::string(1, static_cast<char>(b)), 64), 64);
        std::optional<std::u32string> points = decode(line, "UTF-8");
        ASSERT_TRUE(points) << "byte " << b;
        for (char32_t c : *points)
            EXPECT_FALSE(cms_refuses(c)) << "byte " << b;
    }
}

}  // namespace
