// UTF-8 walking: bad bytes as single characters, boundaries both ways, columns with tabs, word classes.
#include "editor/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vemra::editor::utf8 {
namespace {

// Checks walking over UTF-8 characters, turning bytes into columns and back, and sorting
// characters into word classes. The boundaries found by stepping forward, from 0 to the end of the
// text, are the reference for the backward walk, isBoundary and charCount. A malformed byte counts
// as one character one column wide, so broken text can still be walked to its end. Columns are
// checked against literal tables first, then against a running count over a long line.
std::vector<Byte> forwardBoundaries(std::string_view s) {
    std::vector<Byte> out{Byte(0)};
    // The assignment inside the call also advances the loop, so it ends only because nextBoundary
    // moves forward each time.
    for (Byte b(0); b < endOf(s);) out.push_back(b = nextBoundary(s, b));
    return out;
}

TEST(Utf8, DecodesWellFormedAndRejectsEveryKindOfBadSequence) {
    struct Case {
        std::string bytes;
        char32_t code;
        int length;
        bool bad;
    };
    // A bad sequence yields its first byte as the code and length 1, however many bytes follow:
    // "\xE2\x82" gives 0xE2, and 0x82 is left for the next step.
    const Case cases[] = {
        {"A", 'A', 1, false},
        {"\xD0\x96", 0x416, 2, false},       // Ж
        {"\xE2\x82\xAC", 0x20AC, 3, false},  // €
        {"\xF0\x9F\x98\x80", 0x1F600, 4, false},
        {std::string("\0", 1), 0, 1, true},   // NUL shows as a bad character
        {"\x80", 0x80, 1, true},              // stray continuation byte
        {"\xC0\xAF", 0xC0, 1, true},          // overlong
        {"\xE0\x80\xAF", 0xE0, 1, true},      // overlong
        {"\xED\xA0\x80", 0xED, 1, true},      // surrogate
        {"\xF4\x90\x80\x80", 0xF4, 1, true},  // above U+10FFFF
        {"\xF5\x80\x80\x80", 0xF5, 1, true},
        {"\xE2\x82", 0xE2, 1, true},  // cut short
        {"\xD0"
         "A",
         0xD0, 1, true},  // lead byte without continuation
        {"\xFF", 0xFF, 1, true},
    };
    for (const auto& c : cases) {
        const Char ch = decode(c.bytes, Byte(0));
        EXPECT_EQ(ch.code, c.code) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ch.length, c.length) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ch.bad, c.bad) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, WalksBackwardThroughTheSameBoundariesAsForward) {
    const std::string samples[] = {
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Привет
        "a\xE2\x82"
        "b\xC3\xA9\xA9\x80\x80\x80\x80z",  // cut-short and stray bytes
        std::string("\xF0\x9F\x98\x80\0\xE2\xC3\xA9\xFF", 9),
        "\xE2\x82\xAC\x82\xAC",
    };
    for (const auto& s : samples) {
        const auto forward = forwardBoundaries(s);
        std::vector<Byte> backward{endOf(s)};
        // Each boundary goes in at the front, so the list ends up ascending like the forward one.
        // In the last sample the steps are 5, 4, 3, 0: the two stray bytes must not be joined to
        // the whole character before them.
        for (Byte b = endOf(s); b > Byte(0);) backward.insert(backward.begin(), b = previousBoundary(s, b));
        EXPECT_EQ(backward, forward) << testing::PrintToString(s);
        for (Byte b(0); b <= endOf(s); ++b) {
            const bool expected = std::find(forward.begin(), forward.end(), b) != forward.end();
            EXPECT_EQ(isBoundary(s, b), expected) << testing::PrintToString(s) << " at " << b;
        }
        // Both ends are in the list, so it holds one entry more than there are characters: 0, 3,
        // 4, 5 for three.
        EXPECT_EQ(charCount(s), static_cast<int64_t>(forward.size()) - 1);
    }
}

TEST(Utf8, ColumnsCountCharactersAndTabStops) {
    const std::string line = "\xD0\xB0\tb\t\x80xxxxxxxxxxxx";  // а, tab, b, tab, bad byte, twelve x
    const std::pair<int64_t, int64_t> columns[] = {{0, 0},
                                                   {2, 1} /* after а */,
                                                   {3, 8} /* after the first tab */,
                                                   {4, 9},
                                                   {5, 16} /* after the second tab */,
                                                   {6, 17} /* the bad byte takes one column */,
                                                   {static_cast<int64_t>(line.size()), 29}};
    for (const auto& [byte, column] : columns) EXPECT_EQ(columnAt(line, Byte(byte)), Column(column)) << "byte " << byte;

    struct Hit {
        Column column;
        Byte byte;
        int64_t beyond;
    };
    // A column inside a tab maps to the tab's own byte. Past the end the byte stays at the end and
    // beyond holds the rest: 33 - 29 = 4.
    const Hit hits[] = {{Column(0), Byte(0), 0},      {Column(1), Byte(2), 0},     {Column(5), Byte(2), 0} /* inside the tab */,
                        {Column(8), Byte(3), 0},      {Column(16), Byte(5), 0},    {Column(17), Byte(6), 0},
                        {Column(29), endOf(line), 0}, {Column(33), endOf(line), 4}};
    for (const auto& h : hits) {
        const auto got = byteAtColumn(line, h.column);
        EXPECT_EQ(got.byte, h.byte) << "column " << h.column;
        EXPECT_EQ(got.beyond, h.beyond) << "column " << h.column;
    }
}

TEST(Utf8, FastPathAgreesWithCharacterWalkOnLongMixedLines) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += (i % 7 == 0) ? "\t" : (i % 11 == 0) ? "\xD0\xAF" : (i % 13 == 0) ? "\xFE" : "abc";
    Column column(0);
    for (Byte b(0); b < endOf(line); b = nextBoundary(line, b)) {
        ASSERT_EQ(columnAt(line, b), column) << b;
        ASSERT_EQ(byteAtColumn(line, column).byte, b) << column;
        // The expected column is counted here without columnAt: a tab jumps to the next stop, and
        // anything else, a bad byte included, adds one.
        column = byteAt(line, b) == '\t' ? nextTabStop(column) : column + 1;
    }
}

TEST(Utf8, ClassifiesLettersOfAnyScriptAsWordCharacters) {
    for (char32_t c : {U'a', U'Z', U'0', U'_', U'ж', U'Ё', U'é', U'ß', U'λ', U'中'})
        EXPECT_EQ(classify(c), CharClass::Word) << static_cast<uint32_t>(c);
    for (char32_t c : {U' ', U'\t', U'\u00A0', U'\u3000'}) EXPECT_EQ(classify(c), CharClass::Blank) << static_cast<uint32_t>(c);
    for (char32_t c : {U'.', U';', U'(', U'{', U'\'', U'«', U'—', U'…', U'№', U'×'})
        EXPECT_EQ(classify(c), CharClass::Other) << static_cast<uint32_t>(c);
    // The bad byte's code 0xFF would be the letter ÿ as a character, so the class cannot come from
    // the code alone.
    EXPECT_EQ(classAt("\xFF", Byte(0)), CharClass::Other);
}

}  // namespace
}  // namespace vemra::editor::utf8
