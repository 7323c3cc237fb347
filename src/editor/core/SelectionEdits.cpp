// Copying, deleting and pasting column blocks and whole lines: every line of the block is one replacement of the document.
#include "editor/core/SelectionEdits.h"

#include <algorithm>
#include <vector>

#include "editor/core/ColumnBlock.h"
#include "editor/core/Deletion.h"
#include "editor/core/TextBounds.h"
#include "editor/core/Utf8.h"

namespace vemra::editor::edit {
namespace {

// Reads, deletes and pastes a selection according to its mode, working on the document and caret
// of an EditTarget. The deletes and pastes change the document first and place the caret
// afterwards, since its new place depends on the lines then left. A column paste splits its text
// at the line breaks here, keeping empty pieces: "a\n\nb" gives "a", "" and "b", so that each
// piece stays on its own line of the block.
std::vector<std::string_view> piecesOf(std::string_view text) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    out.push_back(text.substr(from));
    return out;
}

}  // namespace

std::string selectionText(const Document& doc, const Caret& caret) {
    if (!caret.hasSelection() || doc.lineCount() == 0) return {};
    switch (caret.selectionMode()) {
    case SelectionMode::Column: return ColumnBlock::of(caret).text(doc);
    case SelectionMode::Line: {
        const Line top = caret.selectionStart().line, bottom = caret.selectionEnd().line;
        // Ending at the start of the line after bottom takes in bottom's own break.
        return doc.textBetween({top, Byte(0)}, {bottom + 1, Byte(0)});
    }
    case SelectionMode::Normal: break;
    }
    return doc.textBetween(caret.selectionStart(), caret.selectionEnd());
}

void deleteColumnBlock(EditTarget& t) {
    const ColumnBlock block = ColumnBlock::of(t.caret);
    const Line last = std::min(block.bottom, lastLine(t.doc));
    for (Line line = block.top; line <= last; ++line) {
        // The same columns can be different bytes on each line, so the range is worked out line by
        // line. Removing it takes no break, which keeps the numbers of the lines below valid.
        const auto [from, to] = block.bytesOn(t.doc.lineText(line));
        if (to > from) t.doc.replace({line, from}, {line, to}, "");
    }
    t.caret.placeAtColumn(block.top, block.left, false);
    t.editedLine = true;
}

void deleteSelectedLines(EditTarget& t, bool keepOne) {
    const Line top = t.caret.selectionStart().line, bottom = t.caret.selectionEnd().line;
    // Taken before anything is deleted, while bottom still names the last selected line.
    const Position bottomEnd{bottom, lineEnd(t.doc, bottom)};
    if (keepOne) t.doc.replace({top, Byte(0)}, bottomEnd, "");
    else if (bottom < lastLine(t.doc)) t.doc.replace({top, Byte(0)}, {bottom + 1, Byte(0)}, "");
    // The last lines go with the break before them, the whole text with everything.
    else if (top > Line(0)) t.doc.replace({top - 1, lineEnd(t.doc, top - 1)}, bottomEnd, "");
    else t.doc.replace({}, t.doc.end(), "");
    t.caret.place({std::min(top, lastLine(t.doc)), Byte(0)}, 0, false);
    t.editedLine = keepOne;
}

void pasteColumn(EditTarget& t, std::string_view pieces) {
    if (t.doc.lineCount() == 0) t.doc.replace(t.doc.end(), t.doc.end(), "\n");
    clearSelectionForText(t);
    // Read only after the selection is cleared, which can move the caret.
    const Line top = t.caret.position().line;
    const Column column = t.caret.column();
    Position end = t.caret.position();
    int64_t endBeyond = t.caret.beyond();
    Line line = top;
    for (const std::string_view piece : piecesOf(pieces)) {
        // One new line is enough, as the walk goes down a single line for each piece.
        if (line >= t.doc.endLine()) t.doc.replace(t.doc.end(), t.doc.end(), "\n");
        const auto hit = utf8::byteAtColumn(t.doc.lineText(line), column);
        if (piece.empty()) {
            // Nothing to put here: no blanks either, they would only trail.
            end = {line, hit.byte};
            endBeyond = hit.beyond;
        } else {
            // On a line ending 3 columns short of the caret's column, "ab" goes in as three blanks
            // and "ab".
            std::string text(static_cast<size_t>(hit.beyond), ' ');
            text += piece;
            end = t.doc.replace({line, hit.byte}, {line, hit.byte}, text);
            endBeyond = 0;
        }
        ++line;
    }
    t.caret.place(end, endBeyond, false);
    t.editedLine = true;
}

void pasteLines(EditTarget& t, std::string_view lines) {
    deleteSelection(t);
    std::string text(lines);
    // Without a closing break the last pasted line would run into the caret's line.
    if (text.empty() || text.back() != '\n') text += '\n';
    const Position at{t.caret.position().line, Byte(0)};
    const Position where = t.doc.lineCount() == 0 ? t.doc.end() : at;
    // The text ends with a break, so the place after it is the start of the line pushed down.
    t.caret.place(clampToText(t.doc, t.doc.replace(where, where, text)), 0, false);
}

}  // namespace vemra::editor::edit
