// UTF-8 walking: bad bytes as single characters, boundaries both ways, columns with tabs, word classes.
#include "editor/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vemra::editor::utf8 {
namespace {

std::vector<int64_t> forwardBoundaries(std::string_view s) {
    std::vector<int64_t> out{0};
    for (int64_t b = 0; b < static_cast<int64_t>(s.size());) out.push_back(b = nextBoundary(s, b));
    return out;
}

TEST(Utf8, DecodesWellFormedAndRejectsEveryKindOfBadSequence) {
    struct Case {
        std::string bytes;
        char32_t code;
        int length;
        bool bad;
    };
    const Case cases[] = {
        {"A", 'A', 1, false},
        {"\xD0\x96", 0x416, 2, false},              // Ж
        {"\xE2\x82\xAC", 0x20AC, 3, false},         // €
        {"\xF0\x9F\x98\x80", 0x1F600, 4, false},
        {std::string("\0", 1), 0, 1, true},         // NUL shows as a bad character
        {"\x80", 0x80, 1, true},                    // stray continuation byte
        {"\xC0\xAF", 0xC0, 1, true},                // overlong
        {"\xE0\x80\xAF", 0xE0, 1, true},            // overlong
        {"\xED\xA0\x80", 0xED, 1, true},            // surrogate
        {"\xF4\x90\x80\x80", 0xF4, 1, true},        // above U+10FFFF
        {"\xF5\x80\x80\x80", 0xF5, 1, true},
        {"\xE2\x82", 0xE2, 1, true},                // cut short
        {"\xD0" "A", 0xD0, 1, true},                // lead byte without continuation
        {"\xFF", 0xFF, 1, true},
    };
    for (const auto& c : cases) {
        const Char ch = decode(c.bytes, 0);
        EXPECT_EQ(ch.code, c.code) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ch.length, c.length) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ch.bad, c.bad) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, WalksBackwardThroughTheSameBoundariesAsForward) {
    const std::string samples[] = {
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Привет
        "a\xE2\x82" "b\xC3\xA9\xA9\x80\x80\x80\x80z",       // cut-short and stray bytes
        std::string("\xF0\x9F\x98\x80\0\xE2\xC3\xA9\xFF", 9),
        "\xE2\x82\xAC\x82\xAC",
    };
    for (const auto& s : samples) {
        const auto forward = forwardBoundaries(s);
        std::vector<int64_t> backward{static_cast<int64_t>(s.size())};
        for (int64_t b = static_cast<int64_t>(s.size()); b > 0;) backward.insert(backward.begin(), b = previousBoundary(s, b));
        EXPECT_EQ(backward, forward) << testing::PrintToString(s);
        for (int64_t b = 0; b <= static_cast<int64_t>(s.size()); ++b) {
            const bool expected = std::find(forward.begin(), forward.end(), b) != forward.end();
            EXPECT_EQ(isBoundary(s, b), expected) << testing::PrintToString(s) << " at " << b;
        }
        EXPECT_EQ(charCount(s), static_cast<int64_t>(forward.size()) - 1);
    }
}

TEST(Utf8, ColumnsCountCharactersAndTabStops) {
    const std::string line = "\xD0\xB0\tb\t\x80xxxxxxxxxxxx";  // а, tab, b, tab, bad byte, twelve x
    EXPECT_EQ(columnAt(line, 0), 0);
    EXPECT_EQ(columnAt(line, 2), 1);   // after а
    EXPECT_EQ(columnAt(line, 3), 8);   // after the first tab
    EXPECT_EQ(columnAt(line, 4), 9);
    EXPECT_EQ(columnAt(line, 5), 16);  // after the second tab
    EXPECT_EQ(columnAt(line, 6), 17);  // the bad byte takes one column
    EXPECT_EQ(columnAt(line, static_cast<int64_t>(line.size())), 29);

    struct Hit {
        int64_t column, byte, beyond;
    };
    const Hit hits[] = {{0, 0, 0}, {1, 2, 0}, {5, 2, 0} /* inside the tab */, {8, 3, 0}, {16, 5, 0},
                        {17, 6, 0}, {29, static_cast<int64_t>(line.size()), 0}, {33, static_cast<int64_t>(line.size()), 4}};
    for (const auto& h : hits) {
        const auto got = byteAtColumn(line, h.column);
        EXPECT_EQ(got.byte, h.byte) << "column " << h.column;
        EXPECT_EQ(got.beyond, h.beyond) << "column " << h.column;
    }
}

TEST(Utf8, FastPathAgreesWithCharacterWalkOnLongMixedLines) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += (i % 7 == 0) ? "\t" : (i % 11 == 0) ? "\xD0\xAF" : (i % 13 == 0) ? "\xFE" : "abc";
    int64_t column = 0;
    for (int64_t b = 0; b < static_cast<int64_t>(line.size()); b = nextBoundary(line, b)) {
        ASSERT_EQ(columnAt(line, b), column) << b;
        ASSERT_EQ(byteAtColumn(line, column).byte, b) << column;
        column = line[static_cast<size_t>(b)] == '\t' ? nextTabStop(column) : column + 1;
    }
}

TEST(Utf8, ClassifiesLettersOfAnyScriptAsWordCharacters) {
    for (char32_t c : {U'a', U'Z', U'0', U'_', U'ж', U'Ё', U'é', U'ß', U'λ', U'中'}) EXPECT_EQ(classify(c), CharClass::Word) << static_cast<uint32_t>(c);
    for (char32_t c : {U' ', U'\t', U'\u00A0', U'\u3000'}) EXPECT_EQ(classify(c), CharClass::Blank) << static_cast<uint32_t>(c);
    for (char32_t c : {U'.', U';', U'(', U'{', U'\'', U'«', U'—', U'…', U'№', U'×'}) EXPECT_EQ(classify(c), CharClass::Other) << static_cast<uint32_t>(c);
    EXPECT_EQ(classAt("\xFF", 0), CharClass::Other);
}

}  // namespace
}  // namespace vemra::editor::utf8
