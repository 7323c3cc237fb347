// The marked word: which occurrences a line shows, and Alt+M marking and clearing it.
#include "editor/core/WordMarkup.h"

#include <gtest/gtest.h>

#include "EditorTesting.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;
using Ranges = std::vector<std::pair<int64_t, int64_t>>;

Ranges asPairs(const std::vector<WordMarkup::Range>& ranges) {
    Ranges out;
    for (const auto& r : ranges) out.emplace_back(r.from.value, r.to.value);
    return out;
}

WordMarkup marking(std::string_view word) {
    WordMarkup m;
    m.markAt(word, Byte(0));
    return m;
}

TEST(WordMarkupTest, FindsWholeWordsWithoutRegardToCase) {
    struct Case {
        const char* word;
        std::string_view line;
        Ranges expected;
    };
    const Case cases[] = {
        // Parts of longer identifiers are no occurrences; case does not matter.
        {"x", "x := x1 + X; _x x_ (x)", {{0, 1}, {10, 11}, {20, 21}}},
        {"WriteLn", "writeln(a); WRITELN; writelnx", {{0, 7}, {12, 19}}},
        // Letters of any script: "привет" is part of "приветик" and not marked there.
        {"Привет", "привет ПРИВЕТ приветик", {{0, 12}, {13, 25}}},
        {"i", "", {}},
        {"i", "for i:=1 to n do a[i]:=i;", {{4, 5}, {19, 20}, {23, 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(asPairs(marking(c.word).matchesIn(c.line)), c.expected);
    }
}

TEST(WordMarkupTest, LooksOnlyAtThePartOfTheLineAskedFor) {
    const WordMarkup m = marking("ab");
    // A word starting before the part and reaching into it is found whole;
    // one wholly outside is not.
    EXPECT_EQ(asPairs(m.matchesIn("ab ab ab", Byte(4), Byte(6))), (Ranges{{3, 5}}));
    EXPECT_EQ(asPairs(m.matchesIn("ab ab ab", Byte(2), Byte(3))), Ranges{});
    // The part starts inside "xab": that is no occurrence of "ab".
    EXPECT_EQ(asPairs(m.matchesIn("xab ab", Byte(1), Byte(6))), (Ranges{{4, 6}}));
    // Inside a line of one long word nothing matches, and near its end the
    // word after it still does.
    const std::string longLine = std::string(1'000'000, 'a') + " ab";
    EXPECT_EQ(asPairs(m.matchesIn(longLine, Byte(500'000), Byte(500'100))), Ranges{});
    EXPECT_EQ(asPairs(m.matchesIn(longLine, Byte(999'990), Byte(1'000'003))), (Ranges{{1'000'001, 1'000'003}}));
}

TEST(WordMarkupTest, AltMMarksTheWordAtTheCaretAndAgainClears) {
    Editor e({"var count: integer;", "begin", "  count := Count + 1;", "end."}, pos(2, 4));
    const Key m = charKey('M');
    e.key(m, Modifiers::Alt);
    ASSERT_TRUE(e.model.wordMarkup().active());
    EXPECT_EQ(asPairs(e.model.wordMarkup().matchesIn(e.model.document().lineText(Line(2)))), (Ranges{{2, 7}, {11, 16}}));
    EXPECT_FALSE(e.model.canUndo());

    // The marking follows edits: a new occurrence typed is marked too.
    e.model.setSelection(pos(1, 5), pos(1, 5));
    e.type(" count");
    EXPECT_EQ(asPairs(e.model.wordMarkup().matchesIn(e.model.document().lineText(Line(1)))), (Ranges{{6, 11}}));

    e.key(m, Modifiers::Alt);
    EXPECT_FALSE(e.model.wordMarkup().active());
    EXPECT_TRUE(e.model.wordMarkup().matchesIn(e.model.document().lineText(Line(2))).empty());

    // On blanks, or past the end of the line, there is no word to mark.
    e.model.setSelection(pos(2, 1), pos(2, 1));
    e.key(m, Modifiers::Alt);
    EXPECT_FALSE(e.model.wordMarkup().active());
    e.model.moveCaretTo(Line(3), Column(10), false);
    e.key(m, Modifiers::Alt);
    EXPECT_FALSE(e.model.wordMarkup().active());

    // A new text clears the marking.
    e.model.setSelection(pos(0, 0), pos(0, 0));
    e.key(m, Modifiers::Alt);
    ASSERT_TRUE(e.model.wordMarkup().active());
    vemra::test::openText(e.model.document(), "var x;\n");
    EXPECT_FALSE(e.model.wordMarkup().active());
}

}  // namespace
}  // namespace vemra::editor
