// The document: list-of-lines operations and their errors, byte-exact files, change states, change notices.
#include "editor/core/Document.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <tuple>

#include "EditorTesting.h"
#include "support/ProgramEdits.h"
#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra::editor {
namespace {

using test::linesOf;
using test::pos;
using Lines = std::vector<std::string>;

// Keeps the notices in the order they arrive, as plain number tuples, so that a test can compare a
// whole notice at once and also see a missing or doubled one.
class Recorder : public LineChangeListener {
public:
    void linesReplaced(Line first, int64_t removed, int64_t inserted) override {
        calls.emplace_back(first.value, removed, inserted);
    }
    std::vector<std::tuple<int64_t, int64_t, int64_t>> calls;
};

TEST(Document, ListOperationsKeepLinesExactly) {
    Document doc;
    doc.append(" program HelloWorld; ");
    doc.append("");
    doc.append(" end. ");
    doc.insert(Line(1), "   x :integer;  ");
    // The list holds four lines here, so index 4 equals the count, the highest index an insertion
    // may use.
    doc.insert(Line(4), "tail");  // at the end
    vemra::test::replaceLine(doc, Line(2), "\t");
    EXPECT_EQ(linesOf(doc), (Lines{" program HelloWorld; ", "   x :integer;  ", "\t", " end. ", "tail"}));
    EXPECT_EQ(doc.lineCount(), 5);
    EXPECT_EQ(doc.lineText(Line(1)), "   x :integer;  ");
    vemra::test::removeLine(doc, Line(4));
    vemra::test::removeLine(doc, Line(0));
    EXPECT_EQ(linesOf(doc), (Lines{"   x :integer;  ", "\t", " end. "}));
    // Every line is followed by LF, the last one too, which is why only a document without lines
    // gives an empty string.
    EXPECT_EQ(doc.text(), "   x :integer;  \n\t\n end. \n");
    doc.clear();
    EXPECT_EQ(doc.lineCount(), 0);
    EXPECT_EQ(doc.text(), "");
}

TEST(Document, LinesWithBreaksBecomeSeveralLines) {
    Document doc;
    // CR LF counts as one break, so this makes four lines. Replacing the first by "x\ny" then
    // makes five.
    doc.append("a\r\nb\rc\nd");
    vemra::test::replaceLine(doc, Line(0), "x\ny");
    EXPECT_EQ(linesOf(doc), (Lines{"x", "y", "b", "c", "d"}));
}

// An insertion may name 0 up to the line count, a read only 0 up to the count less one. With two
// lines, insert fails from 3 on and lineText already from 2.
TEST(Document, IndexesOutsideTheListThrowIndexErrorNamingTheIndex) {
    Document doc;
    EXPECT_THROW(
        {
            try {
                doc.insert(Line(1), "x");  // an empty list takes an insertion only at 0
            } catch (const IndexError& e) {
                EXPECT_STREQ(e.what(), "List index (1) out of bounds");
                // Thrown again so that the outer EXPECT_THROW still sees it; the inner catch is
                // there only to check the message.
                throw;
            }
        },
        IndexError);
    EXPECT_EQ(doc.lineCount(), 0);

    vemra::test::openText(doc, "a\nb\n");
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { doc.insert(Line(3), "x"); }, "List index (3) out of bounds"},
        {[&] { doc.insert(Line(-1), "x"); }, "List index (-1) out of bounds"},
        {[&] { doc.lineText(Line(2)); }, "List index (2) out of bounds"},
        {[&] { doc.lineText(Line(-2)); }, "List index (-2) out of bounds"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            ADD_FAILURE() << "no error for " << message;
        } catch (const IndexError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    EXPECT_EQ(linesOf(doc), (Lines{"a", "b"}));
}

TEST(Document, LoadAndSaveKeepEveryByte) {
    vemra::test::TempDir dir;
    // The length is given because the bytes include a NUL, where a plain C string would end.
    const std::string odd("\xC0\xE1\xE2\0z\xFF  ", 8);
    const std::string bytes = " program x; \n" + odd + "\n\xD0\x9F\xD1\x80\xD0\xB8\n\n";
    const auto path = dir.write("a.pas", bytes);
    Document doc;
    vemra::test::openFile(doc, path);
    // The second of the two closing LFs ends an empty line; it does not start a further one.
    EXPECT_EQ(linesOf(doc), (Lines{" program x; ", odd, "\xD0\x9F\xD1\x80\xD0\xB8", ""}));
    test::save(doc, dir.file("b.pas"));
    EXPECT_EQ(vemra::test::TempDir::read(dir.file("b.pas")), bytes);

    // Breaks of any kind load; saving writes LF after every line.
    vemra::test::openFile(doc, dir.write("c.pas", "a\r\nb\rc"));
    test::save(doc, dir.file("c.pas"));
    EXPECT_EQ(vemra::test::TempDir::read(dir.file("c.pas")), "a\nb\nc\n");
}

TEST(Document, AFailedLoadLeavesTheTextAlone) {
    vemra::test::TempDir dir;
    Document doc;
    vemra::test::openText(doc, "keep\n");
    // The error must come before the old text is dropped, or a mistyped path would cost the user
    // the open document.
    EXPECT_THROW(vemra::test::openFile(doc, dir.file("missing.pas")), FileReadError);
    EXPECT_EQ(doc.text(), "keep\n");
}

TEST(Document, EditsMarkLinesModifiedAndSavingMarksThemSaved) {
    vemra::test::TempDir dir;
    Document doc;
    vemra::test::openText(doc, "one\ntwo\nthree\n");
    // Reads the states afresh at each call, so one lambda serves after every edit.
    auto states = [&] {
        std::vector<ChangeState> s;
        for (int64_t i = 0; i < doc.lineCount(); ++i) s.push_back(doc.changeState(Line(i)));
        return s;
    };
    using enum ChangeState;
    EXPECT_EQ(states(), (std::vector{Unchanged, Unchanged, Unchanged}));

    doc.replace(pos(1, 1), pos(1, 2), "W");  // tWo
    EXPECT_EQ(states(), (std::vector{Unchanged, Modified, Unchanged}));
    test::save(doc, dir.file("x.pas"));
    // Saving turns Modified into Saved and leaves Unchanged lines as they are.
    EXPECT_EQ(states(), (std::vector{Unchanged, Saved, Unchanged}));

    // A break typed at the end of a line leaves that line's text and state alone,
    // one typed at the start leaves the following line alone.
    doc.replace(pos(2, 5), pos(2, 5), "\n");
    doc.replace(pos(0, 0), pos(0, 0), "\n");
    // The first break adds a Modified empty line after "three", the second one before "one". The
    // old states, Unchanged, Saved, Unchanged, move down by one between them.
    EXPECT_EQ(states(), (std::vector{Modified, Unchanged, Saved, Unchanged, Modified}));

    // Lines the program puts in are changes like any other.
    doc.insert(Line(1), "inserted");
    EXPECT_EQ(doc.changeState(Line(1)), Modified);

    // A whole new text is unchanged again.
    vemra::test::openText(doc, "fresh\n");
    EXPECT_EQ(states(), (std::vector{Unchanged}));
}

TEST(Document, UndoRestoresChangeStatesUnlessTheTextWasSavedSince) {
    vemra::test::TempDir dir;
    Document doc;
    vemra::test::openText(doc, "a\nb\n");
    doc.replace(pos(0, 1), pos(1, 0), "");  // join: "ab"
    // Undo brings back the states along with the text, so both lines are Unchanged again rather
    // than Modified.
    doc.undo();
    EXPECT_EQ(doc.changeState(Line(0)), ChangeState::Unchanged);
    EXPECT_EQ(doc.changeState(Line(1)), ChangeState::Unchanged);

    doc.replace(pos(0, 0), pos(0, 1), "x");
    test::save(doc, dir.file("s.pas"));
    doc.undo();  // the file now holds "x": the restored "a" differs from it
    EXPECT_EQ(doc.text(), "a\nb\n");
    // Restoring the recorded Unchanged would be wrong here, as a save came between the edit and
    // its undo.
    EXPECT_EQ(doc.changeState(Line(0)), ChangeState::Modified);
}

TEST(Document, TellsListenersWhichLinesWereReplaced) {
    Document doc;
    Recorder rec;
    doc.addListener(&rec);
    vemra::test::openText(doc, "l0\nl1\nl2\n");
    struct Case {
        Position from, to;
        std::string text;
        std::tuple<int64_t, int64_t, int64_t> notice;
    };
    const Case cases[] = {
        {pos(1, 1), pos(1, 1), "x", {1, 1, 1}},      // within a line
        {pos(1, 0), pos(1, 0), "new\n", {1, 0, 1}},  // a whole line inserted
        {pos(1, 0), pos(2, 0), "", {1, 1, 0}},       // a whole line removed
        {pos(0, 2), pos(0, 2), "\n", {0, 1, 2}},     // a line split
        {pos(0, 2), pos(1, 0), "", {0, 2, 1}},       // lines joined
        {pos(3, 0), pos(3, 0), "end\n", {3, 0, 1}},  // appended
        {pos(0, 1), pos(3, 1), "Q", {0, 4, 1}},      // across lines
    };
    for (const auto& c : cases) {
        rec.calls.clear();
        doc.replace(c.from, c.to, c.text);
        // Must hold before calls[0] is read; it also shows that one replace sends exactly one
        // notice.
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0], c.notice) << c.text;
    }
    rec.calls.clear();
    doc.clear();
    EXPECT_EQ(rec.calls, (decltype(rec.calls){{0, 1, 0}}));
    // The document holds the listener's address, and rec, declared later, is destroyed first, so
    // it is taken off the list here.
    doc.removeListener(&rec);
}

// With one line "ab" the document's end is position (1, 0), just behind its break. A replacement
// reaching that point must leave a text that is empty or ends with a break.
TEST(Document, RejectsReplacementsThatWouldBreakTheLineStructure) {
    Document doc;
    vemra::test::openText(doc, "ab\n");
    EXPECT_THROW(doc.replace(pos(0, 3), pos(0, 3), "x"), IndexError);  // past the line's end
    EXPECT_THROW(doc.replace(pos(0, 2), pos(0, 1), ""), IndexError);   // backwards
    EXPECT_THROW(doc.replace(pos(0, 1), pos(1, 0), ""), IndexError);   // would drop the last break
    EXPECT_THROW(doc.replace(pos(1, 0), pos(1, 0), "x"), IndexError);  // a line without break at the end
    EXPECT_EQ(doc.text(), "ab\n");
}

// The text seen as one string: replacing by positions there must give what
// the document gives, with its line index and gap in order after every edit,
// and undo and redo must walk the same texts back and forth.
TEST(Document, BehavesLikeOneStringUnderRandomReplacements) {
    Document doc;
    std::string ref = "program p;\r\nbegin\rend.";
    vemra::test::openText(doc, ref);
    // The form the document should hold after loading: CR LF and CR turned into LF, and a break
    // added after "end.".
    ref = "program p;\nbegin\nend.\n";
    std::mt19937 rng(11);
    auto offsetOf = [&](Position p) {
        size_t at = 0;
        for (int64_t l = 0; l < p.line.value; ++l) at = ref.find('\n', at) + 1;
        return at + static_cast<size_t>(p.byte.value);
    };
    auto somewhere = [&] {
        // One more choice than there are lines; the extra one stands for the document's end. It
        // also keeps the modulus above zero when the document is empty.
        const int64_t line = static_cast<int64_t>(rng() % static_cast<unsigned>(doc.lineCount() + 1));
        if (line == doc.lineCount()) return doc.end();
        return pos(line, static_cast<int64_t>(rng() % (doc.lineText(Line(line)).size() + 1)));
    };
    std::vector<std::string> texts{ref};
    for (int round = 0; round < 2000; ++round) {
        Position from = somewhere(), to = somewhere();
        if (to < from) std::swap(from, to);
        std::string text;
        // A CR goes in as it is and expected keeps it, so replace has to break lines at LF only,
        // unlike append and loading.
        for (unsigned n = rng() % 6; n > 0; --n) text += "ab\n\r;"[rng() % 5];
        if (rng() % 4 == 0 && doc.lineCount() > 0)
            text += std::string(doc.lineText(Line(static_cast<int64_t>(rng() % static_cast<unsigned>(doc.lineCount()))))) + "\n";
        // Keeps the edit legal when it reaches the document's end, where the result must still
        // close with a break. In "ab\n", deleting from (0, 1) to the end gets the text "\n" and
        // leaves "a\n". Deleting whole lines, from byte 0, needs no addition.
        if (to == doc.end() && (text.empty() ? from.byte != Byte(0) : text.back() != '\n')) text += '\n';
        const std::string expected = ref.substr(0, offsetOf(from)) + text + ref.substr(offsetOf(to));
        if (rng() % 3 == 0 && from.line == to.line && doc.hasLine(from.line)) {
            // The text handed in may be a view of the document's own bytes.
            const std::string_view own = doc.lineText(from.line);
            // Copied before the call, because the view points into bytes that replace is about to
            // change.
            const std::string copied(own);
            doc.replace(from, to, own);
            ref = ref.substr(0, offsetOf(from)) + copied + ref.substr(offsetOf(to));
        } else {
            doc.replace(from, to, text);
            ref = expected;
        }
        // Ends the current undo run so that neighbouring edits are not merged; texts gets one
        // entry per round, and the loops below expect one step for each.
        doc.breakUndoRun();
        ASSERT_EQ(doc.text(), ref) << round;
        ASSERT_NO_THROW(doc.checkInvariants()) << round;
        texts.push_back(ref);
    }
    // The last entry is the current text, so the walk starts one before it.
    for (auto t = texts.rbegin() + 1; t != texts.rend(); ++t) {
        ASSERT_TRUE(doc.undo());
        ASSERT_EQ(doc.text(), *t);
    }
    // Loading the first text is not a step that can be undone.
    EXPECT_FALSE(doc.canUndo());
    for (auto t = texts.begin() + 1; t != texts.end(); ++t) {
        ASSERT_TRUE(doc.redo());
        ASSERT_EQ(doc.text(), *t);
    }
    doc.checkInvariants();
}

TEST(GapBuffer, BehavesLikeAVectorUnderRandomReplacements) {
    GapBuffer<std::string> gap;
    std::vector<std::string> ref;
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const size_t pos = rng() % (ref.size() + 1);
        // The first remainder keeps the removal inside the list, the second keeps it to at most
        // three. With 10 elements and position 8 it is 0, 1 or 2. As up to four are added each
        // round, the list tends to grow.
        const size_t remove = rng() % (ref.size() - pos + 1) % 4;
        std::vector<std::string> add(rng() % 5);
        for (auto& s : add) s = std::to_string(rng() % 1000) + std::string(rng() % 40, 'x');
        // The buffer may move the strings out of the range it is given, so it gets a copy and add
        // stays whole for the reference vector.
        auto copy = add;
        gap.replace(pos, remove, copy.begin(), copy.end());
        ref.erase(ref.begin() + static_cast<ptrdiff_t>(pos), ref.begin() + static_cast<ptrdiff_t>(pos + remove));
        ref.insert(ref.begin() + static_cast<ptrdiff_t>(pos), add.begin(), add.end());
        ASSERT_EQ(gap.size(), ref.size());
        ASSERT_TRUE(gap.consistent());
    }
    // The rounds compare only sizes and the buffer's own consistency; the contents are compared
    // once here, after all the gap's moves.
    for (size_t i = 0; i < ref.size(); ++i) ASSERT_EQ(gap[i], ref[i]) << i;
}

}  // namespace
}  // namespace vemra::editor
