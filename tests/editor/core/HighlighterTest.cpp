// Tests of the incremental highlighter: laziness, how far an edit spreads, and agreement with a fresh lex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/Highlighter.h"
#include "editor/pascal/PascalLexer.h"
#include "system/Error.h"
#include "system/TextFile.h"

namespace vemra::editor {
namespace {

namespace fs = std::filesystem;

// A document as a plain vector of lines, telling one listener about changes.
class VectorLineSource final : public LineSource {
public:
    explicit VectorLineSource(Lines lines) : lines_(std::move(lines)) {}
    int64_t lineCount() const override { return static_cast<int64_t>(lines_.size()); }
    // The view points into the stored string, so it must not be kept across a replace. A line
    // outside the vector throws the standard library's exception, not IndexError.
    std::string_view lineText(Line line) const override { return lines_.at(static_cast<size_t>(line.value)); }

    // Holds one listener, not owned; a second call replaces the first.
    void listen(LineChangeListener* l) { listener_ = l; }

    // Replaces `removed` lines from `first` with `added`; returns the lines taken out.
    Lines replace(int64_t first, int64_t removed, const Lines& added) {
        const auto at = lines_.begin() + first;
        Lines old(at, at + removed);
        lines_.erase(at, at + removed);
        // The position is worked out again from begin(), because the erase has invalidated the
        // iterator above.
        lines_.insert(lines_.begin() + first, added.begin(), added.end());
        // The listener is told after the lines have changed, so it can already read the new text,
        // and the counts tell it how far the lines below moved.
        if (listener_) listener_->linesReplaced(Line(first), removed, static_cast<int64_t>(added.size()));
        return old;
    }
    void setLine(int64_t line, const std::string& text) { replace(line, 1, {text}); }
    const std::string& line(int64_t i) const { return lines_.at(static_cast<size_t>(i)); }

private:
    Lines lines_;
    LineChangeListener* listener_ = nullptr;
};

// A highlighter wired to its source, as the editor wires it to the document.
struct Bound {
    explicit Bound(Lines lines) : source(std::move(lines)), highlighter(source) { source.listen(&highlighter); }
    // Must be declared before the highlighter, which is built from it. The source then keeps the
    // highlighter's address, so a Bound has to stay where it was made: a copy's source would still
    // notify the first one's highlighter.
    VectorLineSource source;
    Highlighter highlighter;
};

// The incremental highlighter agrees with one that lexes the current text from scratch.
testing::AssertionResult sameAsFresh(Highlighter& h, const VectorLineSource& source) {
    Highlighter fresh(source);
    for (int64_t i = 0; i <= source.lineCount(); ++i) {
        const PascalState a = h.startState(Line(i)), b = fresh.startState(Line(i));
        if (!(a == b))
            return testing::AssertionFailure() << "line " << i << " starts in " << describe(a) << ", not " << describe(b);
    }
    for (int64_t i = 0; i < source.lineCount(); ++i)
        if (h.runs(Line(i)) != fresh.runs(Line(i)))
            return testing::AssertionFailure() << "runs of line " << i << " differ: " << source.line(i);
    return testing::AssertionSuccess();
}

Lines procedureBody(int64_t statements) {
    Lines lines = {"program P;", "var x: Integer;", "begin"};
    for (int64_t i = 0; i < statements; ++i) lines.push_back("  x := x + " + std::to_string(i) + "; { step }");
    lines.push_back("end.");
    return lines;
}

TEST(HighlighterTest, DrawingTheFirstScreenLexesOnlyThatScreen) {
    Bound b(procedureBody(150000));
    for (int64_t i = 0; i < 50; ++i) b.highlighter.runs(Line(i));
    EXPECT_EQ(b.highlighter.linesLexed(), 50);
    EXPECT_EQ(b.highlighter.currentLines(), 51);
}

TEST(HighlighterTest, DrawingPartOfALineKeepsOnlyItsRunsAndStillCarriesTheStateDown) {
    // A long line whose comment opens far to the right of the drawn part: the
    // part's runs are those of a whole-line lex, and the line below, drawn
    // next, is still inside the comment.
    std::string longLine;
    // Each piece is 18 bytes long, so the comment opens at byte 36000. The first two windows end
    // well before it, and the third spans it and reaches past the end of the line.
    for (int i = 0; i < 2000; ++i) longLine += "x := (x + 1) * 2; ";
    longLine += "{ open";
    Bound b({"begin", longLine, "still a comment }", "end."});
    const std::vector<StyleRun> whole = Highlighter(b.source).runs(Line(1));
    struct Window {
        int64_t from, to;
    };
    for (const Window w : {Window{0, 80}, Window{5000, 5100}, Window{35990, 36100}}) {
        // A new highlighter for each window, so that no earlier window has already lexed the long
        // line.
        Bound fresh({"begin", longLine, "still a comment }", "end."});
        std::vector<StyleRun> part;
        fresh.highlighter.runs(Line(1), part, Byte(w.from), Byte(w.to));
        std::vector<StyleRun> expected;
        // Keeps each run that overlaps the window, from included and to excluded. Runs at the
        // edges are expected whole, not cut to the window.
        for (const StyleRun& r : whole)
            if (r.start.value + r.length > w.from && r.start.value < w.to) expected.push_back(r);
        EXPECT_EQ(part, expected) << w.from;
        const std::vector<StyleRun> below = fresh.highlighter.runs(Line(2));
        // The line closes the comment with its last byte, so it must be one single Comment run.
        // Had the lexing stopped at the window's edge, the state handed down would miss the
        // opening brace.
        ASSERT_EQ(below.size(), 1u) << w.from;
        EXPECT_EQ(below[0].kind, TokenKind::Comment) << w.from;
        EXPECT_TRUE(sameAsFresh(fresh.highlighter, fresh.source)) << w.from;
    }
}

TEST(HighlighterTest, OpeningACommentRecoloursTheLinesBelowAndClosingItRestoresThem) {
    Bound b(procedureBody(30));
    Highlighter& h = b.highlighter;
    h.lexAll();
    const std::vector<StyleRun> before = h.runs(Line(20));
    ASSERT_EQ(before[1].kind, TokenKind::Identifier);

    const std::string line10 = b.source.line(10);
    b.source.setLine(10, "  { " + line10);  // the `}` on line 10 now closes this new comment
    // A brace does not close this kind of comment and no line below holds its closing mark, so
    // everything from here down becomes comment.
    b.source.setLine(12, "  (* " + b.source.line(12));
    EXPECT_TRUE(sameAsFresh(h, b.source));
    const std::vector<StyleRun> inside = h.runs(Line(20));
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].kind, TokenKind::Comment);

    // Five bytes were put in front: two spaces, the two-character mark and a space.
    b.source.setLine(12, b.source.line(12).substr(5));
    b.source.setLine(10, line10);
    EXPECT_EQ(h.runs(Line(20)), before);
    EXPECT_TRUE(sameAsFresh(h, b.source));
}

TEST(HighlighterTest, AKeystrokeInABodyRelexesALineOrTwo) {
    Bound b(procedureBody(1000));
    Highlighter& h = b.highlighter;
    h.lexAll();
    struct Edit {
        const char* what;
        int64_t first, removed;
        Lines added;
    };
    const Edit edits[] = {
        {"typing a character", 500, 1, {"  x := x + 5000; { step }"}},
        {"splitting a line", 600, 1, {"  x := x +", " 600; { step }"}},
        {"joining lines", 600, 2, {"  x := x + 600; { step }"}},
        {"deleting a line", 700, 1, {}},
        {"inserting an empty line", 700, 0, {""}},
        {"opening a parenthesis", 800, 1, {"  WriteLn(x + 800, { step }"}},
        {"opening a string", 900, 1, {"  x := 'x + 900; { step }"}},
    };
    for (const Edit& e : edits) {
        // The counter runs on over the highlighter's whole life, so the cost of one edit is the
        // difference.
        const int64_t before = h.linesLexed();
        b.source.replace(e.first, e.removed, e.added);
        h.lexAll();
        // Two covers the split, which brings two new lines. Relexing has to stop once a line
        // starts in the same state as before; without that stop, an edit at 500 would cost the
        // rest of the text.
        EXPECT_LE(h.linesLexed() - before, 2) << e.what;
        EXPECT_TRUE(sameAsFresh(h, b.source)) << e.what;
    }
}

TEST(HighlighterTest, EditsBeforeAnyRelexAreMergedCorrectly) {
    Bound b(procedureBody(200));
    Highlighter& h = b.highlighter;
    h.lexAll();
    b.source.setLine(150, "  { open");
    b.source.replace(20, 3, {"  case x of", "    1: y := 2;"});
    // No line is asked for between these three edits, so the highlighter must combine them. The
    // second one replaces three lines with two, which moves the comment opened at 150 to 149, and
    // whatever is remembered about it has to move along.
    b.source.replace(199, 0, {"  }", "  asm"});
    h.runs(Line(60));  // partly current, partly still tentative
    b.source.replace(10, 1, {});
    b.source.replace(0, 0, {"{ first"});
    EXPECT_TRUE(sameAsFresh(h, b.source));
}

TEST(HighlighterTest, LinesOutsideTheDocumentAreRefused) {
    Bound b(procedureBody(2));
    EXPECT_THROW(b.highlighter.runs(Line(6)), IndexError);
    EXPECT_THROW(b.highlighter.runs(Line(-1)), IndexError);
    // With six lines, 6 is refused as a line to draw but accepted as the place after the last one;
    // 7 is refused for both.
    EXPECT_NO_THROW(b.highlighter.startState(Line(6)));  // the state after the last line
    EXPECT_THROW(b.highlighter.startState(Line(7)), IndexError);
}

TEST(HighlighterTest, AnEmptyDocumentHasOnlyAnEndState) {
    Bound b(Lines{});
    b.highlighter.lexAll();
    // Without lines, the start of the text is also its end, and it must be in the default state.
    EXPECT_EQ(b.highlighter.startState(Line(0)), PascalState{});
    b.source.replace(0, 0, {"{ x"});
    EXPECT_TRUE(sameAsFresh(b.highlighter, b.source));
}

// --- the Free Pascal sources as a corpus no one here wrote

const fs::path kCorpus = "/usr/share/fpcsrc";

std::vector<fs::path> corpusFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(kCorpus)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".pas" || ext == ".pp" || ext == ".inc")) files.push_back(e.path());
    }
    // Directory iteration gives no fixed order. The edited sample is picked by index and seeded
    // with it, so it needs a sorted list to be repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Pieces typed into the corpus: the ones that change what the following
// lines mean weigh most.
const char* const kSnippets[] = {"{",     "}",      "(*", "*)", "'", "//", "{$",   "asm ",    " end",      "end;", "case x of ",
                                 "begin", "record", ": ", "; ", "x", " ",  "try ", "except ", "property ", "#13"};

// Makes random edits that repeat for a given seed. The test draws its own choices from the same
// generator, so adding or removing a draw anywhere changes all that follow.
class EditScript {
public:
    explicit EditScript(uint32_t seed) : rng_(seed) {}
    // Gives 0 to n - 1. For n of zero or less it returns 0 without drawing, which avoids a
    // remainder by zero when the document has run empty.
    int64_t below(int64_t n) { return n <= 0 ? 0 : static_cast<int64_t>(rng_() % static_cast<uint64_t>(n)); }

    // One random edit; returns how to undo it.
    struct Undo {
        // The range the edit now occupies, while the lines below are those that stood there
        // before. The numbers fit only the text right after this edit, so several edits must be
        // undone last first.
        int64_t first, count;
        Lines lines;
    };
    Undo edit(VectorLineSource& src) {
        const int64_t n = src.lineCount();
        const int64_t line = below(n);
        const std::string text = n ? src.line(line) : std::string();
        // The position may equal the length, so text can also be added at the end of a line.
        const size_t pos = static_cast<size_t>(below(static_cast<int64_t>(text.size()) + 1));
        // Two of the six values type a snippet, which makes typing twice as likely as each other
        // edit.
        switch (below(6)) {
        case 0:
        case 1: {  // type a snippet into a line
            const std::string s = kSnippets[below(std::size(kSnippets))];
            // An empty document has no line to replace, so there the text is inserted instead.
            return apply(src, line, n ? 1 : 0, {text.substr(0, pos) + s + text.substr(pos)});
        }
        case 2: {  // delete a few bytes
            const size_t len = static_cast<size_t>(below(8));
            // The start of the second part is held to the length, because substr throws beyond it:
            // with 5 bytes, position 4 and length 7 it starts at 5 and is empty.
            return apply(src, line, n ? 1 : 0, {text.substr(0, pos) + text.substr(std::min(text.size(), pos + len))});
        }
        case 3:  // split a line
            return apply(src, line, n ? 1 : 0, {text.substr(0, pos), text.substr(pos)});
        case 4: {  // join with the next line, or delete lines
            // Only a line with another below it can be joined; the last line is deleted instead.
            if (line + 1 < n) return apply(src, line, 2, {text + src.line(line + 1)});
            return apply(src, line, n ? 1 : 0, {});
        }
        default: {  // insert lines of snippets
            Lines added;
            for (int64_t i = 0, k = 1 + below(3); i < k; ++i) added.push_back(kSnippets[below(std::size(kSnippets))]);
            return apply(src, line, 0, added);
        }
        }
    }

private:
    static Undo apply(VectorLineSource& src, int64_t first, int64_t removed, const Lines& added) {
        Lines old = src.replace(first, removed, added);
        // The count is that of the added lines, since those are what an undo has to take out.
        return {first, static_cast<int64_t>(added.size()), std::move(old)};
    }
    std::mt19937 rng_;
};

std::vector<fs::path> requireCorpus() {
    if (!fs::is_directory(kCorpus)) {
        // A missing corpus fails the test and does not skip it. The empty list returned then stops
        // the callers at their first assertion.
        ADD_FAILURE() << kCorpus << " is missing: install the Debian package fpc-source (listed in scripts/deps/test.txt)";
        return {};
    }
    std::vector<fs::path> files = corpusFiles();
    if (files.size() < 1000) {
        ADD_FAILURE() << "the fpc-source tree under " << kCorpus << " looks incomplete";
        return {};
    }
    return files;
}

TEST(HighlighterCorpusTest, EveryFreePascalSourceLexes) {
    const std::vector<fs::path> files = requireCorpus();
    ASSERT_FALSE(files.empty());

    // Every file lexes, each line covered exactly. Lines are cut from the
    // bytes in place: copying them into strings would cost more than lexing.
    std::vector<StyleRun> runs;
    for (const fs::path& f : files) {
        const std::string bytes = readFileBytes(f.string());
        PascalState state;
        // A last line without LF sets the position one past the size and ends the loop; a file
        // ending in LF gives no extra empty line.
        for (size_t pos = 0; pos < bytes.size();) {
            size_t end = bytes.find('\n', pos);
            if (end == std::string::npos) end = bytes.size();
            std::string_view line(bytes.data() + pos, end - pos);
            // Only the CR before a line's end is dropped; one in the middle stays part of the
            // line.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            pos = end + 1;
            state = PascalLexer::lexLine(line, state, runs);
            int64_t covered = 0;
            for (const StyleRun& r : runs) {
                // Each run must start where the one before it ended, so neither gaps nor overlaps
                // pass. The total checked after the loop catches a lexer that stops short.
                ASSERT_EQ(r.start.value, covered) << f;
                covered += r.length;
            }
            ASSERT_EQ(covered, static_cast<int64_t>(line.size())) << f;
        }
    }
}

TEST(HighlighterCorpusTest, EditedSampleAgreesWithAFreshLex) {
    const std::vector<fs::path> files = requireCorpus();
    ASSERT_FALSE(files.empty());

    // A deterministic sample is edited at random, checked, and the edits undone.
    constexpr size_t kEvery = 50;
    constexpr size_t kMaxSampleBytes = 200 * 1024;  // keeps the test to seconds under sanitizers
    size_t sampled = 0;
    for (size_t i = 0; i < files.size(); i += kEvery) {
        if (fs::file_size(files[i]) > kMaxSampleBytes) continue;
        SCOPED_TRACE(files[i].string());
        Bound b(readLines(files[i].string()));
        Highlighter& h = b.highlighter;
        h.lexAll();
        std::vector<std::vector<StyleRun>> original;
        for (int64_t l = 0; l < b.source.lineCount(); ++l) original.push_back(h.runs(Line(l)));

        // The seed is the file's index, so a failure repeats as long as the list of files stays
        // the same.
        EditScript script(static_cast<uint32_t>(i));
        std::vector<EditScript::Undo> undo;
        for (int k = 0; k < 12; ++k) {
            undo.push_back(script.edit(b.source));
            // About half of the edits are followed by a question about one random line. Later
            // edits thus meet a highlighter that is partly up to date and partly not, which is
            // where mistakes in merging changes would show.
            if (b.source.lineCount() > 0 && script.below(2)) h.runs(Line(script.below(b.source.lineCount())));
        }
        ASSERT_TRUE(sameAsFresh(h, b.source)) << "after the edits";
        while (!undo.empty()) {
            // Copied before the pop, which destroys the element.
            const EditScript::Undo u = undo.back();
            undo.pop_back();
            b.source.replace(u.first, u.count, u.lines);
            if (b.source.lineCount() > 0 && script.below(3) == 0) h.runs(Line(script.below(b.source.lineCount())));
        }
        ASSERT_TRUE(sameAsFresh(h, b.source)) << "after undoing the edits";
        // Agreeing with a fresh lex is not quite enough here: with the text restored, each line
        // must also have the very runs it had before the first edit.
        for (int64_t l = 0; l < b.source.lineCount(); ++l)
            ASSERT_EQ(h.runs(Line(l)), original[static_cast<size_t>(l)]) << "line " << l;
        ++sampled;
    }
    // Guards against a size limit or a corpus that leaves too little to test. At one file in 50,
    // more than 100 samples take over 5,000 files.
    EXPECT_GT(sampled, 100u);
}

}  // namespace
}  // namespace vemra::editor
