// Deleting by characters, words and lines; the caret ends where the text closed up.
#include "editor/core/Deletion.h"

#include "editor/core/SelectionEdits.h"
#include "editor/core/TextMotion.h"
#include "editor/core/Utf8.h"

namespace vemra::editor::edit {

namespace {

// Turns the deleting keys into document replacements: a command works out a range from the caret,
// has the document replace it with nothing or with padding blanks, then places the caret without
// extending. Commands that honour a selection hand it to deleteSelectionKeeping and stop there;
// that function passes column and line selections on and removes running text itself. Where
// nothing is replaced, editedLine stays as the caller set it.
void deleteSelectionKeeping(EditTarget& t, bool keepLine) {
    if (!t.caret.hasSelection()) return;
    if (t.caret.selectionMode() == SelectionMode::Column) return deleteColumnBlock(t);
    if (t.caret.selectionMode() == SelectionMode::Line) return deleteSelectedLines(t, keepLine);
    const Position start = t.caret.selectionStart();
    t.doc.replace(start, t.caret.selectionEnd(), "");
    t.caret.place(start, 0, false);
    t.editedLine = true;
}

}  // namespace

void deleteSelection(EditTarget& t) { deleteSelectionKeeping(t, false); }

void clearSelectionForText(EditTarget& t) { deleteSelectionKeeping(t, true); }

void deleteBackward(EditTarget& t) {
    Caret& caret = t.caret;
    const Position at = caret.position();
    if (caret.hasSelection()) {
        deleteSelection(t);
    } else if (caret.beyond() > 0) {
        caret.place(at, caret.beyond() - 1, false);  // beyond the end there is nothing to delete
    } else if (at.byte > Byte(0)) {
        // Steps back over a whole UTF-8 character: after "aé" the caret is at byte 3 and the range
        // starts at byte 1, so no partial sequence is left.
        const Position from{at.line, utf8::previousBoundary(lineOrEmpty(t.doc, at.line), at.byte)};
        t.doc.replace(from, at, "");
        caret.place(from, 0, false);
        t.editedLine = true;
    } else if (at.line > Line(0)) {
        // The range holds only the break: with "ab" above "cd" it runs from (0, 2) to (1, 0),
        // leaving "abcd" and the caret at byte 2.
        const Position joint{at.line - 1, lineEnd(t.doc, at.line - 1)};
        t.doc.replace(joint, at, "");
        caret.place(joint, 0, false);
        t.editedLine = true;
    }
}

void deleteForward(EditTarget& t) {
    if (t.caret.hasSelection()) {
        deleteSelection(t);
        return;
    }
    if (t.doc.lineCount() == 0) return;
    const Position at = t.caret.position();
    const std::string_view line = lineOrEmpty(t.doc, at.line);
    const Byte end = lineEnd(t.doc, at.line);
    if (at.byte < end) {
        t.doc.replace(at, {at.line, utf8::nextBoundary(line, at.byte)}, "");
        // Where the caret now stands: the bytes that closed up may have fused into one character.
        t.caret.place(t.caret.position(), 0, false);
        t.editedLine = true;
    } else if (at.line < lastLine(t.doc)) {
        // The next line joins at the caret's column.
        const std::string pad = padding(t.caret);
        // With the caret two columns beyond "ab" and "cd" below, the break becomes two blanks: the
        // line reads "ab  cd" and the caret goes to byte 2 + 2 = 4.
        t.doc.replace(at, {at.line + 1, Byte(0)}, pad);
        t.caret.place({t.caret.position().line, end + static_cast<int64_t>(pad.size())}, 0, false);
        t.editedLine = true;
    }
}

void deleteLastWord(EditTarget& t) {
    if (t.caret.hasSelection()) {
        deleteSelection(t);
        return;
    }
    if (t.doc.lineCount() == 0) return;
    const Position at = t.caret.position();
    const Position from = wordLeft(t.doc, at);
    if (from != at) {
        t.doc.replace(from, at, "");
        t.editedLine = true;
    }
    t.caret.place(from, 0, false);
}

void deleteWord(EditTarget& t) {
    if (t.caret.hasSelection()) {
        deleteSelection(t);
        return;
    }
    if (t.doc.lineCount() == 0) return;
    const Position at = t.caret.position();
    const Position to = wordRight(t.doc, at);
    if (to == at) return;
    // Blanks are needed only when the range crosses a break, since the lower line's text then has
    // to land at the caret's column.
    const std::string pad = to.line > at.line ? padding(t.caret) : std::string();
    t.doc.replace(at, to, pad);
    const Position kept = t.caret.position();  // as the change left it
    t.caret.place({kept.line, kept.byte + static_cast<int64_t>(pad.size())}, 0, false);
    t.editedLine = true;
}

void deleteLine(EditTarget& t) {
    if (t.doc.lineCount() == 0) return;
    const Line line = t.caret.position().line;
    // Read before the replacement, whose notices may already move the caret.
    const Column column = t.caret.targetColumn();
    t.doc.replace({line, Byte(0)}, {line + 1, Byte(0)}, "");
    // Deleting the last of five lines leaves line = 4 with lastLine 3, so the caret moves up to 3.
    t.caret.placeAtColumn(std::min(line, lastLine(t.doc)), column, false);
}

void deleteToEol(EditTarget& t) {
    if (t.doc.lineCount() == 0) return;
    const Position at = t.caret.position();
    const Position end{at.line, lineEnd(t.doc, at.line)};
    if (at < end) {
        t.doc.replace(at, end, "");
        t.editedLine = true;
    }
    // Runs even when the line had nothing to delete, and keeps the columns beyond its end.
    t.caret.place(t.caret.position(), t.caret.beyond(), false);
}

}  // namespace vemra::editor::edit
