// Compiler marks: following their lines through edits, the underlined stretch, messages about units on the uses line.
#include "editor/core/CompilerMarks.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/core/Document.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using Kind = CompilerMark::Kind;

// Keeps the order in which the marks are stored, so the expected lists depend on it and not only
// on the line numbers.
std::vector<int64_t> markLines(const CompilerMarks& marks) {
    std::vector<int64_t> out;
    for (const auto& m : marks.all()) out.push_back(m.line.value);
    return out;
}

// A mark that goes with its line is simply absent from the expected list, so a shorter list means
// a mark was removed.
struct EditCase {
    const char* what;
    std::function<void(Document&)> edit;
    std::vector<int64_t> lines;  // where the marks of lines 2 and 3 end up
};

TEST(CompilerMarks, FollowTheirLinesThroughEdits) {
    const EditCase cases[] = {
        {"a line inserted above",
         [](Document& d) {
             d.replace({Line(0), Byte(0)}, {Line(0), Byte(0)}, "x\n");
         },
         {3, 4}},
        {"a break typed at the start of a marked line",
         [](Document& d) {
             d.replace({Line(2), Byte(0)}, {Line(2), Byte(0)}, "\n");
         },
         {3, 4}},
        {"a break typed at its end",
         [](Document& d) {
             d.replace({Line(2), Byte(13)}, {Line(2), Byte(13)}, "\n");
         },
         {2, 4}},
        {"a break typed inside it",
         [](Document& d) {
             // The marked column, byte 7, lies behind this break, yet the mark stays on the upper
             // line. Only a break with nothing but blanks before it carries the mark down.
             d.replace({Line(2), Byte(4)}, {Line(2), Byte(4)}, "\n");
         },
         {2, 4}},
        {"a break with indentation typed at its start",
         [](Document& d) {
             d.replace({Line(2), Byte(0)}, {Line(2), Byte(2)}, "\n  ");
         },
         {3, 4}},
        {"typing inside it",
         [](Document& d) {
             d.replace({Line(2), Byte(2)}, {Line(2), Byte(2)}, "xy");
         },
         {2, 3}},
        {"the marked line deleted", [](Document& d) { vemra::test::removeLine(d, Line(2)); }, {2}},
        {"the next line joined to it",
         [](Document& d) {
             d.replace({Line(2), Byte(13)}, {Line(3), Byte(0)}, "");
         },
         {2}},
        {"lines above deleted",
         [](Document& d) {
             d.replace({Line(0), Byte(0)}, {Line(2), Byte(0)}, "");
         },
         {0, 1}},
        {"an edit below", [](Document& d) { d.append("// end"); }, {2, 3}},
        {"a whole new text",
         [](Document& d) {
             // Five lines as before but with other text, so an equal line count is not enough to
             // keep the marks.
             d.replaceAll({"begin", "end.", "x", "y", "z"}, ChangeState::Modified);
         },
         {}},
        {"the same text loaded again",
         [](Document& d) {
             // The same five lines as opened below, so marks set before a reload still fit and
             // stay.
             d.replaceAll({"program p;", "begin", "  n := 'abc';", "  writeln(zzz);", "end."}, ChangeState::Unchanged);
         },
         {2, 3}},
    };
    for (const auto& c : cases) {
        Document doc;
        vemra::test::openText(doc, "program p;\nbegin\n  n := 'abc';\n  writeln(zzz);\nend.\n");
        CompilerMarks marks(doc);
        // Added after the text is opened and before the edit: without it the marks would hear of
        // no change and keep their old lines.
        doc.addListener(&marks);
        marks.set({{Kind::Error, Line(2), Byte(7), "a"}, {Kind::Warning, Line(3), Byte(10), "b"}});
        c.edit(doc);
        EXPECT_EQ(markLines(marks), c.lines) << c.what;
        // marks is declared after doc and so destroyed first; removing it keeps the document from
        // holding a pointer to a dead listener.
        doc.removeListener(&marks);
    }
}

TEST(CompilerMarks, SetPutsMarksPastTheEndOnTheLastLineAndCountsKinds) {
    Document doc;
    vemra::test::openText(doc, "a\nb\n");
    CompilerMarks marks(doc);
    marks.set({{Kind::Error, Line(7), Byte(0), "end of file"},
               {Kind::Warning, Line(0), Byte(0), "w"},
               {Kind::Error, Line(1), Byte(3), "x"}});
    EXPECT_EQ(markLines(marks), (std::vector<int64_t>{1, 0, 1}));
    EXPECT_EQ(marks.errors(), 2);
    EXPECT_EQ(marks.warnings(), 1);
    EXPECT_EQ(marks.onLine(Line(1)).size(), 2u);

    Document empty;
    CompilerMarks none(empty);
    // Without lines there is no last line to move the mark to, so it is dropped.
    none.set({{Kind::Error, Line(0), Byte(0), "x"}});
    EXPECT_TRUE(none.empty());
}

TEST(CompilerMarks, ExtentIsTheWordAtTheColumnOrOneCharacter) {
    // from and to are byte offsets with to exclusive: "zzz" at bytes 10 to 12 gives 10, 13. Equal
    // values mean that there is no character to underline.
    struct Case {
        std::string_view line;
        int64_t at, from, to;
    } cases[] = {
        {"  writeln(zzz);", 10, 10, 13},  // a name
        {"  n := 'abc';", 7, 7, 8},       // a quote: one character
        {"  n := 12345;", 7, 7, 12},      // a number
        {"  x := Привет;", 7, 7, 19},     // a word in Cyrillic, whole characters
        {"  x := Привет;", 8, 7, 19},     // a column inside a character starts at it
        {"  writeln(a);", 11, 10, 11},    // just after a name: that name
        {"  x := 1", 8, 7, 8},            // past the end, after a word: that word
        {"  x := 1;", 40, 9, 9},          // past the end, after a sign: one cell after it
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The Cyrillic word has six letters of two bytes, hence 7 to 19. Column 8 falls in the
        // middle of the first letter and must give the same stretch.
        const auto [from, to] = CompilerMarks::extent(c.line, Byte(c.at));
        EXPECT_EQ(std::make_pair(from.value, to.value), std::make_pair(c.from, c.to)) << c.line << " at " << c.at;
    }
}

TEST(CompilerMarks, MessagesAboutUnitsGoOnTheUsesLineThatNamesThem) {
    Document doc;
    vemra::test::openText(doc,
                          "program p;\n"
                          "{ uses other; }\n"
                          "uses crt,\n"
                          "  MyUnit, 'x';\n"
                          "uses sysutils;\n"
                          "begin\n"
                          "end.\n");
    using M = CompilerMessage;
    const std::vector<M> messages = {
        {M::Kind::Warning, 7, 3, "в тексте", 0, "/home/p/p.pas", true},
        {M::Kind::Error, 7, 11, "неизвестно", 5000, "/home/p/myunit.pas", false},
        {M::Kind::Error, 1, 1, "где-то", 0, "/home/p/other.pp", false},
    };
    const auto marks = CompilerMarks::fromMessages(messages, doc);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0], (CompilerMark{Kind::Warning, Line(6), Byte(2), "Предупреждение: в тексте"}));
    // myunit.pas is matched to "MyUnit" regardless of case, on the second line of its clause. The
    // mark stands away from the real place, so its text carries the file name, without folders,
    // and the position there.
    EXPECT_EQ(marks[1], (CompilerMark{Kind::Error, Line(3), Byte(2), "Ошибка в myunit.pas (7, 11): неизвестно"}));
    // A unit no clause names (the comment does not count): the first uses.
    EXPECT_EQ(marks[2].line, Line(2));
    EXPECT_EQ(marks[2].byte, Byte(0));

    Document noUses;
    vemra::test::openText(noUses, "begin\nend.\n");
    // With no uses clause to point at, the message is still kept and goes on the first line.
    EXPECT_EQ(CompilerMarks::fromMessages({messages[1]}, noUses)[0].line, Line(0));
}

}  // namespace
}  // namespace vemra::editor
