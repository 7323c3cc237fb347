// The search over the document's lines: case folding, whole words, regular expressions, bad patterns and bad bytes, replacing, going to a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/Document.h"
#include "editor/core/LineJump.h"
#include "editor/core/MatchCount.h"
#include "editor/core/MatchSeek.h"
#include "editor/core/ReplaceAll.h"
#include "editor/core/TextSearch.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using namespace std::string_literals;

// The matches of a line as the pupil would read them: the matched bytes.
std::vector<std::string> found(const TextSearch& s, std::string_view line) {
    std::vector<LineMatch> all;
    s.allIn(line, all);
    std::vector<std::string> out;
    for (const auto& m : all)
        out.emplace_back(line.substr(static_cast<size_t>(m.begin.value), static_cast<size_t>(m.end - m.begin)));
    return out;
}

constexpr SearchOptions kPlain{};
constexpr SearchOptions kCase{.matchCase = true};
constexpr SearchOptions kWord{.wholeWord = true};
constexpr SearchOptions kRegex{.regex = true};
constexpr SearchOptions kRegexWord{.wholeWord = true, .regex = true};
constexpr SearchOptions kRegexCase{.matchCase = true, .regex = true};

TEST(TextSearch, FindsWhatAPupilExpects) {
    struct Case {
        std::string line;
        std::string pattern;
        SearchOptions options;
        std::vector<std::string> expected;
    } cases[] = {
        {"WriteLn(x); writeln(y); WRITELN", "writeln", kPlain, {"WriteLn", "writeln", "WRITELN"}},
        {"WriteLn(x); writeln(y)", "writeln", kCase, {"writeln"}},
        // Cyrillic folds as Pascal names compare: А/а, Ё/ё.
        {"Ёлка ёлка ЁЛКА елка", "ёлка", kPlain, {"Ёлка", "ёлка", "ЁЛКА"}},
        {"Привет, ПРИВЕТ, привет", "пРиВеТ", kPlain, {"Привет", "ПРИВЕТ", "привет"}},
        {"Привет, ПРИВЕТ", "привет", kCase, {}},
        // Whole words: letters, digits, '_' and Cyrillic letters continue a word.
        {"i := i1 + _i + i_ + i + ai", "i", kWord, {"i", "i"}},
        {"сумма суммаX xсумма сумма1 сумма", "сумма", kWord, {"сумма", "сумма"}},
        {"a.b a-b", ".", kWord, {"."}},    // no word character around: "." stands alone
        {"abab", "aba", kPlain, {"aba"}},  // no overlaps
        // Regular expressions: GRegex syntax, case ignored unless asked for, Cyrillic too.
        {"x1 := x22 + y3", "x\\d+", kRegex, {"x1", "x22"}},
        {"Ёж ёж ЁЖ", "ёж", kRegex, {"Ёж", "ёж", "ЁЖ"}},
        {"Ёж ёж", "ёж", kRegexCase, {"ёж"}},
        {"for i := 1 to n do fori", "for|do", kRegexWord, {"for", "do"}},
        {"aaa", "a*", kRegex, {"aaa"}},
        {"abc", "x*", kRegex, {}},  // empty matches find nothing
        {"abc", "^", kRegex, {}},
        // Bad bytes and NUL are searched, never a crash.
        {"a\0b\0c"s, "\0"s, kPlain, {"\0"s, "\0"s}},
        {"a\xFF"
         "b \xFF"
         "B"s,
         "\xFF"
         "b"s,
         kPlain,
         {"\xFF"
          "b"s,
          "\xFF"
          "B"s}},
        {"\xD0 x \xD0\xB0"s, "\xD0"s, kPlain, {"\xD0"s}},  // the lone lead byte, not the letter а's first byte
        // A pattern ending in a lone lead byte never takes the first byte of a letter.
        {" \xD0\xAF \xD0x"s, " \xD0"s, kPlain, {" \xD0"s}},
        {" \xD0\xAF \xD0x"s, " \xD0"s, kCase, {" \xD0"s}},
        {"ok\xFF"
         "ok"s,
         "ok",
         kRegex,
         {"ok", "ok"}},
        {"a\0b"s, "a.b", kRegex, {"a\0b"s}},
    };
    for (const auto& c : cases) {
        TextSearch s;
        ASSERT_TRUE(s.setPattern(c.pattern, c.options)) << c.pattern;
        EXPECT_EQ(found(s, c.line), c.expected) << c.line << " / " << c.pattern;
    }
}

TEST(TextSearch, AnInvalidRegexOrAnEmptyPatternFindsNothing) {
    TextSearch s;
    EXPECT_FALSE(s.setPattern("(a", kRegex));
    EXPECT_FALSE(s.error().empty());
    EXPECT_FALSE(s.active());
    EXPECT_TRUE(found(s, "(a (a").empty());
    EXPECT_FALSE(s.setPattern("\xFF", kRegex)) << "a pattern that is not UTF-8";
    EXPECT_FALSE(s.setPattern("a\0b"s, kRegex));
    EXPECT_TRUE(s.setPattern("", kPlain));
    EXPECT_FALSE(s.active());
    EXPECT_TRUE(found(s, "anything").empty());
    Document doc;
    vemra::test::openText(doc, "x\n");
    EXPECT_FALSE(s.next(doc, {}, true));
    EXPECT_TRUE(s.setPattern("a", kRegex)) << "a good pattern after a bad one";
    EXPECT_TRUE(s.error().empty());
}

TEST(TextSearch, NextGoesBothWaysAndRoundTheEnd) {
    Document doc;
    vemra::test::openText(doc, "x a x\nnone\nx\n");
    TextSearch s;
    s.setPattern("x", kPlain);
    struct Case {
        Position from;
        bool forward;
        Line line;
        int64_t begin;
        bool wrapped;
    } cases[] = {
        {{Line(0), Byte(0)}, true, Line(0), 0, false},  {{Line(0), Byte(1)}, true, Line(0), 4, false},
        {{Line(0), Byte(5)}, true, Line(2), 0, false},  {{Line(2), Byte(1)}, true, Line(0), 0, true},
        {{Line(2), Byte(0)}, false, Line(0), 4, false}, {{Line(0), Byte(4)}, false, Line(0), 0, false},
        {{Line(0), Byte(0)}, false, Line(2), 0, true},
    };
    for (const auto& c : cases) {
        const auto m = s.next(doc, c.from, c.forward);
        ASSERT_TRUE(m) << c.from.line << ":" << c.from.byte;
        EXPECT_EQ(m->line, c.line) << c.from.line << ":" << c.from.byte << (c.forward ? " forward" : " backward");
        EXPECT_EQ(m->bytes.begin, Byte(c.begin)) << c.from.line << ":" << c.from.byte;
        EXPECT_EQ(m->wrapped, c.wrapped) << c.from.line << ":" << c.from.byte;
    }
    // A single match is found again from itself, round the end.
    vemra::test::openText(doc, "one\nx\n");
    const auto m = s.next(doc, {Line(1), Byte(1)}, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->line, Line(1));
    EXPECT_TRUE(m->wrapped);
}

TEST(TextSearch, ReplaceAllIsOneUndoStepAndKeepsToAColumnBlock) {
    Document doc;
    vemra::test::openText(doc, "a := a + b;\nwriteln(A);\nnone\n");
    TextSearch s;
    s.setPattern("a", kWord);
    EXPECT_EQ(replaceAll(doc, s, "сумма"), 3);
    EXPECT_EQ(doc.text(), "сумма := сумма + b;\nwriteln(сумма);\nnone\n");
    EXPECT_EQ(doc.changeState(Line(2)), ChangeState::Unchanged) << "a line without a match is untouched";
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.text(), "a := a + b;\nwriteln(A);\nnone\n");
    EXPECT_FALSE(doc.canUndo());

    // A regular expression's groups, and a replacement that breaks the line.
    vemra::test::openText(doc, "x1 x2\ny3\n");
    s.setPattern("([a-z])(\\d)", kRegex);
    EXPECT_EQ(replaceAll(doc, s, "\\2\\1"), 3);
    EXPECT_EQ(doc.text(), "1x 2x\n3y\n");
    s.setPattern(" ", kPlain);
    vemra::test::openText(doc, "a b\nc d\n");
    s.setPattern(" ", kRegex);
    EXPECT_EQ(replaceAll(doc, s, "\\n"), 2);
    EXPECT_EQ(doc.text(), "a\nb\nc\nd\n");

    // Only inside the block's columns, on its lines.
    vemra::test::openText(doc, "aaaa\naaaa\naaaa\n");
    s.setPattern("a", kPlain);
    EXPECT_EQ(replaceAll(doc, s, "b", ColumnBlock{Line(0), Line(1), Column(1), Column(3)}), 4);
    EXPECT_EQ(doc.text(), "abba\nabba\naaaa\n");
    s.setPattern("(", kRegex);
    EXPECT_EQ(replaceAll(doc, s, "x"), 0);
    EXPECT_EQ(doc.text(), "abba\nabba\naaaa\n");

    // One at a time: the next match inside the block, down the block and no further.
    vemra::test::openText(doc, "aaaa\nxaax\naaaa\n");
    s.setPattern("a", kPlain);
    const ColumnBlock block{Line(0), Line(1), Column(1), Column(3)};
    const struct {
        Position from;
        std::optional<std::pair<int64_t, int64_t>> found;  // line, byte
    } steps[] = {
        {{Line(0), Byte(0)}, {{0, 1}}},     {{Line(0), Byte(2)}, {{0, 2}}},     {{Line(0), Byte(3)}, {{1, 1}}},
        {{Line(1), Byte(3)}, std::nullopt}, {{Line(2), Byte(0)}, std::nullopt},
    };
    for (const auto& step : steps) {
        const auto m = nextInBlock(doc, s, block, step.from);
        ASSERT_EQ(m.has_value(), step.found.has_value()) << step.from.line << ":" << step.from.byte;
        if (m) {
            EXPECT_EQ(std::make_pair(m->line.value, m->bytes.begin.value), *step.found);
        }
    }
}

TEST(TextSearch, AFiveMegabyteLineOfMatchesIsSearchedInOnePass) {
    const std::string line(5'000'000, 'a');
    for (const SearchOptions o : {kPlain, kCase, kRegex}) {
        TextSearch s;
        s.setPattern(o.regex ? "a{2}" : "aa", o);
        std::vector<LineMatch> all;
        s.allIn(line, all);
        EXPECT_EQ(all.size(), 2'500'000u);
        EXPECT_EQ(s.lastIn(line, Byte(5'000'000))->begin, Byte(4'999'998));
        std::vector<LineMatch> kept;
        EXPECT_EQ(s.countIn(line, kept, 2), 2'500'000);
        EXPECT_EQ(kept.size(), 2u);
    }
}

TEST(MatchSeek, StopsAfterItsLinesAndGoesOnWhereItStopped) {
    Document doc;
    vemra::test::openText(doc, "x\na\nb\nc\nx\n");
    TextSearch s;
    s.setPattern("x", kPlain);
    MatchSeek seek;
    // From line 1: lines 1 and 2 searched, then 3 and the match on line 4.
    seek.start(doc, {Line(1), Byte(0)}, true);
    const auto never = std::chrono::steady_clock::time_point::max();
    EXPECT_FALSE(seek.advance(doc, s, never, 2));
    EXPECT_FALSE(seek.found());
    EXPECT_TRUE(seek.advance(doc, s, never, 2));
    ASSERT_TRUE(seek.found());
    EXPECT_EQ(seek.found()->line, Line(4));
    EXPECT_FALSE(seek.found()->wrapped);
    // Round the end from past the last match, slice by slice as from idle.
    seek.start(doc, {Line(4), Byte(1)}, true);
    int slices = 0;
    while (!seek.advance(doc, s, never, 1)) ++slices;
    EXPECT_EQ(slices, 1) << "the rest of line 4 first, then line 0";
    ASSERT_TRUE(seek.found());
    EXPECT_EQ(seek.found()->line, Line(0));
    EXPECT_TRUE(seek.found()->wrapped);
    // Lines gone meanwhile: the walk is over, with nothing found.
    seek.start(doc, {Line(1), Byte(0)}, true);
    EXPECT_FALSE(seek.advance(doc, s, never, 1));
    vemra::test::openText(doc, "x\n");
    EXPECT_TRUE(seek.advance(doc, s, never));
    EXPECT_FALSE(seek.found());
}

TEST(MatchCount, NumbersTheCurrentMatchOnceTheWalkHasPassedIt) {
    Document doc;
    vemra::test::openText(doc, "a a\nb\nxa\n");
    TextSearch s;
    s.setPattern("a", kPlain);
    MatchCount count;
    count.start(FoundRange{Line(2), Byte(1), Byte(2)});
    // A deadline already past still searches a batch of lines: every call gets on.
    EXPECT_TRUE(count.advance(doc, s, std::chrono::steady_clock::now()));
    EXPECT_EQ(count.total(), 3);
    EXPECT_EQ(count.index(), 3);
    ASSERT_EQ(count.ranges().size(), 3u);
    EXPECT_EQ(count.ranges()[1].begin, Byte(2));
    s.setPattern("(", kRegex);
    count.start(std::nullopt);
    count.countAll(doc, s);
    EXPECT_TRUE(count.done());
    EXPECT_EQ(count.total(), 0);
}

TEST(LineJump, ReadsALineOrALineAndColumn) {
    struct Case {
        const char* typed;
        std::optional<std::pair<int64_t, int64_t>> jump;
    } cases[] = {
        {"112", {{112, 0}}},
        {" 112 ", {{112, 0}}},
        {"112:5", {{112, 5}}},
        {"112,5", {{112, 5}}},
        {"", {}},
        {"0", {}},
        {"-3", {}},
        {"12a", {}},
        {"1:", {}},
        {"1:0", {}},
        {"99999999999", {}},
        {"строка", {}},
    };
    for (const auto& c : cases) {
        const auto j = parseLineJump(c.typed);
        EXPECT_EQ(j.has_value(), c.jump.has_value()) << c.typed;
        if (j && c.jump) {
            EXPECT_EQ(std::make_pair(j->line, j->column), *c.jump) << c.typed;
        }
    }
    Document doc;
    vemra::test::openText(doc, "abc\nпри\n");
    EXPECT_EQ(placeOf(doc, {2, 2}), (Position{Line(1), Byte(0)})) << "inside a character: back to its start";
    EXPECT_EQ(placeOf(doc, {2, 3}), (Position{Line(1), Byte(2)}));
    EXPECT_EQ(placeOf(doc, {9, 99}), (Position{Line(1), Byte(6)})) << "past the end: the last line's end";
}

}  // namespace
}  // namespace vemra::editor
