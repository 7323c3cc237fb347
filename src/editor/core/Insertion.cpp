// Inserting text at the caret: padding beyond the end, overwrite, auto-indent, smart tabs and block indentation.
#include "editor/core/Insertion.h"

#include "editor/core/Deletion.h"
#include "editor/core/Indentation.h"
#include "editor/core/Utf8.h"

namespace vemra::editor::edit {
namespace {

// An empty text gets its first line, with the caret at its start and as far beyond it as it stood.
void ensureLine(EditTarget& t) {
    if (t.doc.lineCount() > 0) return;
    t.doc.replace(t.doc.end(), t.doc.end(), "\n");
}

// The blanks that start a line broken off at `at`.
std::string autoIndentFor(const EditTarget& t, Position at) {
    if (!t.options.autoIndent) return {};
    const std::string_view line = lineOrEmpty(t.doc, at.line);
    const auto lead = indent::leadingBlanks(line);
    Column columns;
    if (lead.wholeLine) columns = utf8::columnAt(line, at.byte) + t.caret.beyond();  // keep the caret's column
    else if (at.byte >= lead.bytes) columns = lead.columns;
    else columns = utf8::columnAt(line, at.byte);  // the rest of the indentation moves down with the text
    return std::string(static_cast<size_t>(columns.value), ' ');
}

// The blanks up to a caret beyond the line's end, then the text.
std::string padded(const Caret& caret, std::string_view text) {
    std::string out = padding(caret);
    out += text;
    return out;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string typed;
    typed.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    return typed;
}

void typeText(EditTarget& t, std::string_view typed) {
    ensureLine(t);
    const bool hadSelection = t.caret.hasSelection();
    clearSelectionForText(t);
    const Position at = t.caret.position();
    Position to = at;
    if (!t.insertMode && !hadSelection && t.caret.beyond() == 0) {
        // Overwrite as many characters as are typed, up to the end of the line.
        const std::string_view line = lineOrEmpty(t.doc, at.line);
        for (int64_t n = utf8::charCount(typed); n > 0 && to.byte < lineEnd(t.doc, at.line); --n)
            to.byte = utf8::nextBoundary(line, to.byte);
    }
    const Position end = t.doc.replace(at, to, padded(t.caret, typed));
    t.caret.place(end, 0, false);
    t.editedLine = true;
}

void paste(EditTarget& t, std::string_view lines) {
    ensureLine(t);
    clearSelectionForText(t);
    const Position at = t.caret.position();
    t.caret.place(t.doc.replace(at, at, padded(t.caret, lines)), 0, false);
    t.editedLine = true;
}

void lineBreak(EditTarget& t, bool moveCaret) {
    ensureLine(t);
    clearSelectionForText(t);
    const Position at = t.caret.position();
    const int64_t beyond = t.caret.beyond();
    const Position end = t.doc.replace(at, at, "\n" + autoIndentFor(t, at));
    if (moveCaret) t.caret.place(end, 0, false);
    else t.caret.place(at, beyond, false);
    t.editedLine = true;
}

void tab(EditTarget& t) {
    ensureLine(t);
    clearSelectionForText(t);
    const Position at = t.caret.position();
    const Column column = t.caret.column();
    std::string blanks = padding(t.caret);
    if (t.options.tabsToSpaces) {
        const Column target = t.options.smartTabs ? indent::smartTabColumn(t.doc, at.line, column) : indent::nextStep(column);
        blanks.append(static_cast<size_t>(target - column), ' ');
    } else {
        blanks += '\t';
    }
    t.caret.place(t.doc.replace(at, at, blanks), 0, false);
    t.editedLine = true;
}

void indentBlock(EditTarget& t, bool indent) {
    if (t.doc.lineCount() == 0) return;
    const bool selection = t.caret.hasSelection();
    const Position start = t.caret.selectionStart();
    const Position end = t.caret.selectionEnd();
    // A selection that ends at the start of a line does not take that line in.
    const Line last = selection && end.byte == Byte(0) && end.line > start.line ? end.line - 1 : end.line;
    Position anchor = t.caret.anchor();
    Position caret = t.caret.position();
    const int64_t beyond = t.caret.beyond();
    for (Line line = start.line; line <= last; ++line) {
        const std::string_view text = t.doc.lineText(line);
        int64_t shift;
        if (indent) {
            if (text.empty()) continue;  // no blanks on empty lines: they would only be trailing
            t.doc.replace({line, Byte(0)}, {line, Byte(0)}, std::string(indent::kStep, ' '));
            shift = indent::kStep;
        } else {
            shift = Byte(0) - indent::unindentBytes(text);
            if (shift == 0) continue;
            t.doc.replace({line, Byte(0)}, {line, Byte(-shift)}, "");
        }
        // A selection starting at a line start keeps covering the whole line.
        for (Position* p : {&anchor, &caret})
            if (p->line == line && (p->byte > Byte(0) || !selection || !indent)) p->byte = std::max(Byte(0), p->byte + shift);
    }
    // The selection stays as it was, a column block included, over the shifted text.
    const SelectionMode mode = t.caret.selectionMode();
    t.caret.place(caret, beyond, false);
    t.caret.setAnchor(anchor);
    t.caret.setSelectionMode(mode);
}

}  // namespace vemra::editor::edit
