// The Unicode module: every form decoded with one U+FFFD per maximal ill-formed part, nothing
// read past the end, and the encoders' output read back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/unicode/conversions.h"
#include "host/unicode/utf.h"

namespace {

using namespace host::unicode;

// The code points of text and how many of them replace ill-formed parts. The text is copied to
// an exact-size heap block, so that a read past its end is caught by the address sanitizer.
template <class Unit, class Decode>
std::pair<std::u32string, int> decoded(const std::basic_string<Unit>& text, Decode decode) {
    const std::vector<Unit> copy(text.begin(), text.end());
    std::basic_string_view<Unit> rest(copy.data(), copy.size());
    std::u32string out;
    int replaced = 0;
    // Each step must consume at least one unit, or the loop would never end, and no more than what
    // remains.
    while (!rest.empty()) {
        const Decoded d = decode(rest);
        EXPECT_GE(d.length, 1u);
        EXPECT_LE(d.length, rest.size());
        out += d.code_point;
        // Only results the decoder marks invalid are counted, so a U+FFFD already present in the
        // input counts as zero.
        replaced += d.valid ? 0 : 1;
        rest.remove_prefix(d.length);
    }
    return {out, replaced};
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string code_points;
    int replaced;
};

TEST(Utf8, EachMaximalIllFormedPartIsOneReplacement) {
    // Traced: in the mixed example, "F1 80 80", "E1 80" and "C2" are each a truncated sequence and
    // give one replacement each, then "80" after b gives one and "80 BF" after c gives two, six in
    // all. "F5 80" gives two because F5 never begins a sequence.
    const Utf8Case cases[] = {
        {"ascii", "Hi!", U"Hi!", 0},
        {"first and last of each length",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         U"\U0000007F\U00000080\U000007FF\U00000800\U0000FFFF\U00010000\U0010FFFF", 0},
        {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", 0},
        {"a replacement character given", "\xEF\xBF\xBD", U"\uFFFD", 0},
        {"truncated before text", "\xE4\xB8x", U"\uFFFDx", 1},
        {"truncated at the end", "a\xF0\x9F\x98", U"a\uFFFD", 1},
        {"ends on a lead byte", "a\xF0", U"a\uFFFD", 1},
        {"truncated before a lead", "\xF0\x9F\xF0\x9F\x98\x80", U"\uFFFD\U0001F600", 1},
        {"overlong two bytes", "\xC0\xAF\xC1\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", 3},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"encoded surrogates", "\xED\xA0\x80\xED\xBF\xBF", std::u32string(6, kReplacement), 6},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"lead past F4", "\xF5\x80", U"\uFFFD\uFFFD", 2},
        {"lone continuations", "\x80\xBFx", U"\uFFFD\uFFFDx", 2},
        {"never valid bytes", "\xFE\xFF", U"\uFFFD\uFFFD", 2},
        {"the standard's mixed example",
         "a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd", 6},
    };
    for (const Utf8Case& c : cases) {
        const auto [code_points, replaced] = decoded(c.bytes, decode_utf8);
        EXPECT_EQ(code_points, c.code_points) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
        // The whole-string converter must agree with the step-by-step decode.
        EXPECT_EQ(utf32_from_utf8(c.bytes), c.code_points) << c.name;
    }
}

struct Utf16Case {
    const char* name;
    std::u16string units;
    std::u32string code_points;
    int replaced;
};

TEST(Utf16, UnpairedSurrogatesAreEachOneReplacement) {
    const Utf16Case cases[] = {
        {"basic plane", u"a\uFFFF", U"a\uFFFF", 0},
        {"pairs", u"\U0001F600\U00010000\U0010FFFF", U"\U0001F600\U00010000\U0010FFFF", 0},
        {"lone high before text", {0xD800, u'b'}, U"\uFFFDb", 1},
        {"lone high at the end", {u'a', 0xDBFF}, U"a\uFFFD", 1},
        {"lone low", {0xDC00, u'c'}, U"\uFFFDc", 1},
        {"reversed pair", {0xDC00, 0xD800}, U"\uFFFD\uFFFD", 2},
        {"two highs then a low", {0xD800, 0xD800, 0xDC00}, U"\uFFFD\U00010000", 1},
    };
    for (const Utf16Case& c : cases) {
        const auto [code_points, replaced] = decoded(c.units, decode_utf16);
        EXPECT_EQ(code_points, c.code_points) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
        EXPECT_EQ(utf32_from_utf16(c.units), c.code_points) << c.name;
    }
}

TEST(Wide, UnitsThatAreNoCharacterAreEachOneReplacement) {
    // Wide units are read as whole code points: 0x10FFFF is kept, while 0x110000, -1 and each of
    // D83D and DE00 become one replacement apiece, because surrogate values are never paired in
    // this form.
    const std::wstring units = {
        L'a',           wchar_t(0xD800),   wchar_t(0xDFFF),          wchar_t(0x10FFFF),
        L'b',           wchar_t(0x110000), static_cast<wchar_t>(-1), wchar_t(0xD83D),
        wchar_t(0xDE00)};
    EXPECT_EQ(utf32_from_wide(units), U"a\uFFFD\uFFFD\U0010FFFFb\uFFFD\uFFFD\uFFFD\uFFFD");
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(utf8_from_wide(units), "a" + replacement + replacement +
                                         "\xF4\x8F\xBF\xBF"
                                         "b" +
                                         replacement + replacement + replacement + replacement);
    EXPECT_EQ(utf16_from_wide(units), u"a\uFFFD\uFFFD\U0010FFFFb\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Encoders, WriteEachLengthAndReplaceWhatIsNoCharacter) {
    const std::u32string text = {0x7F,    0x80,     0x7FF,  0x800,  0xFFFF,
                                 0x10000, 0x10FFFF, 0xD800, 0xDFFF, 0x110000};
    // The last three EF BF BD sequences stand for 0xD800, 0xDFFF and 0x110000, which are not
    // characters.
    EXPECT_EQ(utf8_from_utf32(text),
              "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // 0x10000 becomes D800 DC00 and 0x10FFFF becomes DBFF DFFF, while the two surrogates and
    // 0x110000 each become FFFD.
    const std::u16string units = {0x7F,   0x80,   0x7FF,  0x800,  0xFFFF, 0xD800,
                                  0xDC00, 0xDBFF, 0xDFFF, 0xFFFD, 0xFFFD, 0xFFFD};
    EXPECT_EQ(utf16_from_utf32(text), units);
    // "E4 B8" is cut short by the x, so it is one replacement.
    EXPECT_EQ(utf16_from_utf8("\xE4\xB8x\xF0\x9F\x98\x80"), u"\uFFFDx\U0001F600");
}

TEST(Encoders, EveryCharacterReadsBackUnchanged) {
    std::u32string every;
    // The loop covers every scalar value, 0x110000 minus the 0x800 surrogates, which is 1,112,064
    // characters.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) every += c;
    }
    EXPECT_EQ(utf32_from_utf8(utf8_from_utf32(every)), every);
    EXPECT_EQ(utf32_from_utf16(utf16_from_utf32(every)), every);
}

}  // namespace
