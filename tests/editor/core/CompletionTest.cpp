// Completion and word expansion without a window: the word before the caret, matching, accepting, undo.
#include <gtest/gtest.h>

#include "EditorTesting.h"
#include "editor/core/CaretWord.h"
#include "editor/core/CaseFold.h"
#include "editor/core/Completion.h"
#include "editor/core/WordExpansion.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;
using Lines = std::vector<std::string>;

// The word runs left from the caret to the nearest blank, control or listed end character.
// Anything else joins it, so "a+wr" stays whole while "a.wr" gives "wr". Each user of the function
// brings its own end characters, which is why "{cout" is cut differently for completion and for
// expansion.
TEST(CaretWord, StopsAtBlanksControlsAndTheComponentsEndCharacters) {
    struct Case {
        std::string line;
        // A byte offset, not a column: in "x привет" the end is 14, two bytes for "x " and twelve
        // for six two-byte letters.
        int64_t caret;
        std::string_view endChars;
        std::string word;
    } cases[] = {
        {"x := wr", 7, Completion::kEndOfTokenChars, "wr"},
        {"a.wr", 4, Completion::kEndOfTokenChars, "wr"},
        {"a+wr", 4, Completion::kEndOfTokenChars, "a+wr"},  // only the listed characters end a word
        {"f(x[1]", 5, Completion::kEndOfTokenChars, "1"},
        {"x := ", 5, Completion::kEndOfTokenChars, ""},
        {"\tab", 3, Completion::kEndOfTokenChars, "ab"},
        {"writeXYZ", 3, Completion::kEndOfTokenChars, "wri"},  // only what is left of the caret
        {"x привет", 14, Completion::kEndOfTokenChars, "привет"},
        {"{cout", 5, Completion::kEndOfTokenChars, "{cout"},
        {"{cout", 5, WordExpansion::kEndOfTokenChars, "cout"},  // braces end only the expansion's word
        {"ab", 0, Completion::kEndOfTokenChars, ""},
    };
    // The third argument counts the columns between the line's end and the caret. It is 0 here, as
    // these carets stand inside the text.
    for (const auto& c : cases)
        EXPECT_EQ(CaretWord::before(c.line, Byte(c.caret), 0, c.endChars), c.word) << c.line << " @" << c.caret;
    // Past the end of the line the word is empty, whatever stands before.
    EXPECT_EQ(CaretWord::before("abc", Byte(3), 2, Completion::kEndOfTokenChars), "");
}

TEST(CaseFold, LatinCyrillicAndGreekLettersMatchInEitherCase) {
    EXPECT_TRUE(startsWithIgnoringCase("writeln", "WRI"));
    EXPECT_TRUE(startsWithIgnoringCase("Привет", "пРИ"));
    EXPECT_TRUE(startsWithIgnoringCase("ёжик", "Ё"));
    EXPECT_TRUE(startsWithIgnoringCase("Ärger", "äR"));
    EXPECT_TRUE(startsWithIgnoringCase("Łódź", "łÓ"));
    EXPECT_TRUE(startsWithIgnoringCase("Ωmega", "ω"));
    EXPECT_TRUE(startsWithIgnoringCase("anything", ""));
    // A prefix longer than the text cannot match, and the comparison has to stop at the text's
    // end.
    EXPECT_FALSE(startsWithIgnoringCase("wr", "wri"));
    EXPECT_FALSE(startsWithIgnoringCase("write", "wx"));
    // A Latin letter never matches the Cyrillic one that looks the same.
    EXPECT_FALSE(startsWithIgnoringCase("cout", "с"));
    // Bytes that are not UTF-8 match only themselves, never a letter of that number.
    EXPECT_TRUE(
        startsWithIgnoringCase("\xFF"
                               "ab",
                               "\xFF"
                               "A"));
    // C3 BF is the UTF-8 form of U+00FF. A decoder that turned the stray byte FF into code point
    // FF would wrongly find the two equal.
    EXPECT_FALSE(startsWithIgnoringCase("\xC3\xBF", "\xFF"));
    EXPECT_TRUE(equalsIgnoringCase("COUT", "cout"));
    EXPECT_FALSE(equalsIgnoringCase("counter", "cout"));
    // Every capital of the Cyrillic alphabet folds to its small letter.
    const std::string capitals = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", small = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    // Ё needs its own rule: it lies 80 code points from ё, while А to Я lie 32 from their small
    // letters. From Р on, the lead byte changes too, from D0 to D1.
    EXPECT_TRUE(equalsIgnoringCase(capitals, small));
}

// Neither the alphabet nor the length decides: "wri" picks "writeln" at index 0 although "write"
// is the closer word.
TEST(Completion, TheFirstEntryInListOrderWins) {
    const Lines words = {"writeln", "write", "while"};
    EXPECT_EQ(Completion::firstMatch(words, "wri"), 0u);
    EXPECT_EQ(Completion::firstMatch(words, "WRI"), 0u);
    EXPECT_EQ(Completion::firstMatch(words, "wh"), 2u);
    EXPECT_EQ(Completion::firstMatch(words, ""), 0u);
    // The plus sign is part of the word before the caret, so the whole "a+wr" is looked up and no
    // entry starts with it.
    EXPECT_EQ(Completion::firstMatch(words, "a+wr"), std::nullopt);
    EXPECT_EQ(Completion::firstMatch({}, "w"), std::nullopt);
}

// The selection lives in the Completion object from one execute to the next, so the order of the
// calls below matters.
TEST(Completion, NoMatchKeepsTheEarlierSelectionAndAShorterListDropsIt) {
    const Lines words = {"writeln", "write", "while"};
    Completion c;
    Editor e({"a+wr"}, pos(0, 4));
    EXPECT_EQ(c.execute(e.model, words), Completion::Outcome::Open);
    EXPECT_EQ(c.selected(), std::nullopt);  // nothing selected at first
    c.select(2);
    EXPECT_EQ(c.execute(e.model, words), Completion::Outcome::Open);
    EXPECT_EQ(c.selected(), 2u);
    // The list replaced by one without that entry: the selection goes with it.
    EXPECT_EQ(c.execute(e.model, {"a", "b"}), Completion::Outcome::Open);
    // Index 2 does not exist in a list of two entries. Keeping it would let a later accept read
    // past the list.
    EXPECT_EQ(c.selected(), std::nullopt);
    EXPECT_EQ(c.execute(e.model, {}), Completion::Outcome::Nothing);
}

// What accept replaces is the identifier around the caret, not just the word used for matching. In
// "  writeXYZ;" with the caret at 5 that is bytes 2 to 10. With leftOnly it is bytes 2 to 5, so
// "teXYZ;" stays behind the new word. Either way the caret ends at 2 + 7 = 9.
TEST(Completion, AcceptReplacesTheWholeIdentifierOrItsLeftPartInOneUndoStep) {
    struct Case {
        std::string line;
        int64_t caret;
        bool leftOnly;
        std::string after;
        int64_t caretAfter;
    } cases[] = {
        {"  writeXYZ;", 5, false, "  writeln;", 9}, {"  writeXYZ;", 5, true, "  writelnteXYZ;", 9},
        {"a.wr", 4, false, "a.writeln", 9},         {"x := ", 5, false, "x := writeln", 12},
        {"привет_1 ", 6, false, "writeln ", 7},  // a Cyrillic identifier is one word with digits and underscore
    };
    for (const auto& c : cases) {
        Editor e({c.line, "end."}, pos(0, c.caret));
        Completion comp;
        // accept puts in the selected entry, and no execute has run here to choose one.
        comp.select(0);
        comp.accept(e.model, {"writeln"}, c.leftOnly);
        EXPECT_EQ(e.lines()[0], c.after) << c.line;
        EXPECT_EQ(e.model.caret(), pos(0, c.caretAfter)) << c.line;
        ASSERT_TRUE(e.model.undo());
        EXPECT_EQ(e.lines()[0], c.line) << "one undo step brings the line back";
        EXPECT_EQ(e.model.caret(), pos(0, c.caret)) << "and the caret";
        // Nothing is left to undo, so removing the old word and inserting the new one were
        // recorded as one step, not two.
        EXPECT_FALSE(e.model.canUndo());
    }
}

TEST(Completion, ASingleEntryGoesInAtOnceAndNoSelectionChangesNothing) {
    Editor e({"pro"}, pos(0, 3));
    Completion c;
    EXPECT_EQ(c.execute(e.model, {"program"}), Completion::Outcome::Accepted);
    EXPECT_EQ(e.lines(), (Lines{"program"}));

    Editor f({"abc"}, pos(0, 3));
    Completion d;
    // A list of one entry is accepted without being opened, even when the entry does not match.
    // "program" does not start with "abc", so nothing is selected, the text stays and no undo step
    // is made. Accepted therefore does not mean that the text changed.
    EXPECT_EQ(d.execute(f.model, {"program"}), Completion::Outcome::Accepted);
    EXPECT_EQ(f.lines(), (Lines{"abc"}));
    EXPECT_FALSE(f.model.canUndo());
}

TEST(Completion, PastTheEndOfTheLineTheEntryGoesAtTheCaret) {
    Editor e({"x"}, pos(0, 1));
    e.model.execute(Command::Right);
    e.model.execute(Command::Right);  // two columns past the end
    Completion c;
    EXPECT_EQ(c.execute(e.model, {"begin", "end"}), Completion::Outcome::Open);
    EXPECT_EQ(c.selected(), 0u);  // the empty word matches the first entry
    c.accept(e.model, {"begin", "end"}, false);
    // The two columns between the line's end and the caret are filled with blanks, so the entry
    // stands where the caret was.
    EXPECT_EQ(e.lines(), (Lines{"x  begin"}));
}

// The whole word before the caret must be known, so "counter" stays. After "x " or "a.cin." that
// word is empty and nothing is replaced.
TEST(WordExpansion, RemovesAKnownWordInAnyCaseAndNothingElse) {
    struct Case {
        std::string line;
        std::string after;
    } cases[] = {
        {"  cout", "  "},           {"  COUT", "  "}, {"(std", "("},        {"{main", "{"},
        {"  counter", "  counter"}, {"x ", "x "},     {"a.cin.", "a.cin."}, {"", ""},
    };
    const WordExpansion expansion = WordExpansion::standard();
    for (const auto& c : cases) {
        Editor e({c.line}, pos(0, static_cast<int64_t>(c.line.size())));
        const bool done = expansion.execute(e.model);
        EXPECT_EQ(e.lines()[0], c.after) << c.line;
        // The result of execute tells whether a word was replaced, so it must agree with the
        // change in the text.
        EXPECT_EQ(done, c.after != c.line) << c.line;
        if (done) {
            ASSERT_TRUE(e.model.undo());
            EXPECT_EQ(e.lines()[0], c.line);
        }
    }
}

TEST(WordExpansion, AReplacementWithLinesTakesTheWordsPlace) {
    const WordExpansion expansion({{"beg", {"begin", "end;"}}});
    Editor e({"  beg"}, pos(0, 5));
    ASSERT_TRUE(expansion.execute(e.model));
    // The blanks before the word stay in front of the first line only; the second line starts at
    // column 0, without indentation.
    EXPECT_EQ(e.lines(), (Lines{"  begin", "end;"}));
}

}  // namespace
}  // namespace vemra::editor
