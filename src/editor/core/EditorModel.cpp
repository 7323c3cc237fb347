// The editor's user actions: each command one undo-aware action, and the trimming of the line the caret leaves.
#include "editor/core/EditorModel.h"

#include <stdexcept>

#include "editor/core/Deletion.h"
#include "editor/core/Indentation.h"
#include "editor/core/Insertion.h"
#include "editor/core/SelectionEdits.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

EditorModel::EditorModel() {
    doc_.setSelectionKeeper(this);
    doc_.addListener(this);
    doc_.setGroupUndo(options_.groupUndo);
    caret_.setFolds(&folding_.state());
    view_.setFolds(&folding_.state());
}

EditorModel::~EditorModel() {
    doc_.removeListener(this);
    doc_.setSelectionKeeper(nullptr);
}

void EditorModel::setOptions(const EditorOptions& options) {
    options_ = options;
    doc_.setGroupUndo(options.groupUndo);
    caret_.setScrollPastEol(options.scrollPastEol);
    if (!options.trimTrailingSpaces) trimLine_.reset();
}

std::string EditorModel::selectedText() const { return edit::selectionText(doc_, caret_); }

std::optional<BracketPair> EditorModel::bracketHighlight() const {
    // The view asks on every redraw; a search through a long text is done once per caret place.
    auto& c = bracketCache_;
    const Position caret = caret_.position();
    if (c.version != doc_.version() || c.caret != caret || c.beyond != caret_.beyond()) {
        c.version = doc_.version();
        c.caret = caret;
        c.beyond = caret_.beyond();
        c.pair = (doc_.lineCount() == 0 || c.beyond > 0) ? std::nullopt : bracketBeside(doc_, caret);
    }
    return c.pair;
}

// --- Keeping caret, view and the line to trim on their text -------------------------------------

void EditorModel::linesReplaced(Line first, int64_t removed, int64_t inserted) {
    bracketCache_.version = ~uint64_t{0};
    if (doc_.resetCount() != seenResets_) {
        seenResets_ = doc_.resetCount();
        folding_.reset();
        caret_.reset();
        view_.reset();
        trimLine_.reset();
        markup_.clear();
        return;
    }
    const LineShift shift{first, removed, inserted, doc_.lineCount() - inserted + removed};
    folding_.linesReplaced(shift);
    caret_.follow(shift);
    // A change the program made inside a folded block may have brought the caret there.
    folding_.reveal(caret_.position().line);
    if (trimLine_) {
        // Lines the program replaced are its own again and keep their blanks.
        const auto moved = shift.follow(*trimLine_);
        if (!moved || (shift.replaced(*trimLine_) && !inAction_) || shift.oldCount == 0) trimLine_.reset();
        else trimLine_ = *moved;
    }
    view_.clamp();
}

// --- Caret placement ------------------------------------------------------------------------------

void EditorModel::scrollBy(int64_t lines) {
    view_.scrollBy(lines);
    // The caret stays in view by moving with the text's edge, not by scrolling back.
    const int64_t into = view_.distanceIntoView(caret_.position().line);
    if (into != 0) caret_.moveVertically(into, false);
}

void EditorModel::matchBracket() {
    const auto pair = bracketHighlight();
    if (!pair) return;
    // The caret lands on the same side of the partner as it stood of the
    // bracket, so that matching again brings it back.
    const bool caretBefore = pair->bracket == caret_.position();
    caret_.place(caretBefore ? pair->match : Position{pair->match.line, pair->match.byte + 1}, 0, false);
}

void EditorModel::setMarker(int number) {
    if (doc_.lineCount() > 0) bookmarks_.toggle(number, caret_.position().line);
}

void EditorModel::gotoMarker(int number) {
    if (const auto line = bookmarks_.line(number)) caret_.place({*line, Byte(0)}, 0, false);
}

void EditorModel::toggleMarkupWord() {
    if (markup_.active()) {
        markup_.clear();
        return;
    }
    const Position caret = caret_.position();
    if (doc_.hasLine(caret.line) && caret_.beyond() == 0) markup_.markAt(doc_.lineText(caret.line), caret.byte);
}

void EditorModel::caretOutOfFolds() {
    const FoldState& folds = folding_.state();
    const Line line = caret_.position().line;
    if (folds.hidden(line)) caret_.placeAtColumn(folds.shownLine(line), caret_.targetColumn(), false);
    view_.clamp();
}

void EditorModel::toggleFold(Line line) {
    move([&] {
        if (folding_.toggleAt(line)) caretOutOfFolds();
    });
}

SelectionState EditorModel::selectionState() const {
    SelectionState s = caret_.state();
    s.bookmarks = bookmarks_.kept();
    return s;
}

void EditorModel::restore(const SelectionState& s) {
    caret_.restore(s);
    bookmarks_.restore(s.bookmarks);
    folding_.reveal(caret_.position().line);
    view_.keepInView(caret_.position().line);
}

void EditorModel::moveCaretTo(Line line, Column column, bool extendSelection) {
    move([&] { caret_.placeAtColumn(std::clamp(line, Line(0), lastLine(doc_)), std::max(Column(0), column), extendSelection); });
}

void EditorModel::setSelection(Position anchor, Position caret) {
    move([&] {
        caret_.place(clampToText(doc_, caret), 0, false);
        caret_.setAnchor(anchor);
    });
}

void EditorModel::selectAll() {
    move([&] {
        caret_.place({lastLine(doc_), lineEnd(doc_, lastLine(doc_))}, 0, false);
        caret_.setAnchor({});
        caret_.setSelectionMode(SelectionMode::Normal);  // all the text, whatever the default mode
    });
}

// --- Finishing an action: trimming the line the caret left ------------------------------------------

void EditorModel::finishAction() {
    const Line caretLine = caret_.position().line;
    if (trimLine_ && *trimLine_ != caretLine) {
        const Line left = *trimLine_;
        trimLine_.reset();
        trimLine(left);
    }
    if (editedLine_) {
        editedLine_ = false;
        if (options_.trimTrailingSpaces && doc_.lineCount() > 0) trimLine_ = caret_.position().line;
    }
    // The caret never stands in a folded block: a move or a jump into one unfolds it.
    folding_.reveal(caret_.position().line);
    view_.clamp();
    view_.keepInView(caret_.position().line);
}

void EditorModel::trimLine(Line line) {
    if (!options_.trimTrailingSpaces || !doc_.hasLine(line)) return;
    const std::string_view text = doc_.lineText(line);
    const Byte keep(indent::trailingBlanksStart(text));
    const Byte end = lineEnd(doc_, line);
    if (keep == end) return;
    // The blanks belong to the edits that left them: undoing those brings them back too.
    doc_.replace({line, keep}, {line, end}, "", UndoRecording::AttachToLastStep);
}

// --- Editing commands of the menus -------------------------------------------------------------------

void EditorModel::typeText(std::string_view text) {
    const std::string typed = edit::printable(text);
    if (typed.empty()) return;
    editAction(EditKind::Typing, [&](edit::EditTarget& t) { edit::typeText(t, typed); });
}

void EditorModel::paste(std::string_view text, SelectionMode copiedAs) {
    const std::string lines = Document::withLfBreaks(text);
    if (lines.empty()) return;
    editAction(EditKind::Other, [&](edit::EditTarget& t) {
        switch (copiedAs) {
        case SelectionMode::Column: edit::pasteColumn(t, lines); break;
        case SelectionMode::Line: edit::pasteLines(t, lines); break;
        case SelectionMode::Normal: edit::paste(t, lines); break;
        }
    });
}

std::string EditorModel::cut() {
    std::string text = selectedText();
    if (!text.empty()) deleteSelection();
    return text;
}

void EditorModel::deleteSelection() {
    if (hasSelection()) editAction(EditKind::Other, edit::deleteSelection);
}

// --- Undo -----------------------------------------------------------------------------------------------

bool EditorModel::undo() {
    if (!doc_.canUndo()) return false;
    // Whatever the step left on the caret's line is exactly what undo restores.
    trimLine_.reset();
    const auto state = doc_.undo();
    restore(*state);
    return true;
}

bool EditorModel::redo() {
    if (!doc_.canRedo()) return false;
    trimLine_.reset();
    const auto state = doc_.redo();
    restore(*state);
    return true;
}

bool EditorModel::execute(Command command) {
    if (!executedByModel(command)) return false;
    const Handler& handler = commandTable()[static_cast<size_t>(command)];
    if (!handler.run) return false;
    // A selecting key reads the selection in the default mode; a column
    // selecting key makes it a column block.
    if (handler.selecting == Selecting::InColumns) caret_.setSelectionMode(SelectionMode::Column);
    else if (handler.selecting == Selecting::InDefaultMode) caret_.setSelectionMode(caret_.defaultMode());
    handler.run(*this, handler.extend);
    return true;
}

// --- Checks -----------------------------------------------------------------------------------------------

void EditorModel::checkInvariants() const {
    doc_.checkInvariants();
    auto fail = [](const char* what) { throw std::logic_error(std::string("EditorModel: ") + what); };
    for (const Position& p : {caret_.position(), caret_.anchor()}) {
        if (doc_.lineCount() == 0) {
            if (p != Position{}) fail("position in an empty text must be the start");
            continue;
        }
        if (!doc_.hasLine(p.line)) fail("position line outside the text");
        const std::string_view line = doc_.lineText(p.line);
        if (p.byte < Byte(0) || p.byte > utf8::endOf(line)) fail("position byte outside its line");
        if (!utf8::isBoundary(line, p.byte)) fail("position inside a character");
    }
    const int64_t beyond = caret_.beyond();
    if (beyond < 0 || beyond > kMaxBeyond) fail("columns beyond the end out of range");
    if (beyond > 0 && (!options_.scrollPastEol || caret_.position().byte != lineEnd(doc_, caret_.position().line)))
        fail("caret beyond the end of its line while not at its end");
    const int64_t anchorBeyond = caret_.anchorBeyond();
    if (anchorBeyond < 0 || anchorBeyond > kMaxBeyond) fail("anchor's columns beyond the end out of range");
    if (anchorBeyond > 0 && (!options_.scrollPastEol || caret_.anchor().byte != lineEnd(doc_, caret_.anchor().line)))
        fail("anchor beyond the end of its line while not at its end");
    if (view_.pageHeight() < 1) fail("page height below one line");
    if (view_.topLine() < Line(0) || view_.topLine() > lastLine(doc_)) fail("top line outside the text");
    if (trimLine_ && !doc_.hasLine(*trimLine_)) fail("line to trim outside the text");
    bookmarks_.checkInvariants();
    folding_.state().checkInvariants(doc_.lineCount());
    if (folding_.state().hidden(caret_.position().line)) fail("caret inside a folded block");
    if (folding_.state().hidden(view_.topLine())) fail("top line inside a folded block");
}

}  // namespace vemra::editor
