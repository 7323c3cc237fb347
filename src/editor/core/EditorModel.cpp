// Caret moves, typing rules and editing commands on top of the document, each one undo-aware action.
#include "editor/core/EditorModel.h"

#include <stdexcept>

#include "editor/core/Indentation.h"
#include "editor/core/TextMotion.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

// Brackets one action: opens its undo step (or ends the run of merged edits
// for a caret move) and marks the changes made meanwhile as the model's own.
class EditorModel::ActionScope {
public:
    ActionScope(EditorModel& model, std::optional<EditKind> kind)
        : model_(model), step_(kind.has_value()), wasInAction_(model.inAction_) {
        model_.inAction_ = true;
        if (step_) model_.doc_.beginUndoStep(*kind);
        else model_.doc_.breakUndoRun();
    }
    ~ActionScope() {
        if (step_) model_.doc_.endUndoStep();
        model_.inAction_ = wasInAction_;
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    EditorModel& model_;
    bool step_;
    bool wasInAction_;
};

template <class Body>
void EditorModel::act(std::optional<EditKind> kind, Body&& body) {
    ActionScope scope(*this, kind);
    body();
    finishAction();
}

EditorModel::EditorModel() {
    doc_.setSelectionKeeper(this);
    doc_.addListener(this);
    doc_.setGroupUndo(options_.groupUndo);
}

EditorModel::~EditorModel() {
    doc_.removeListener(this);
    doc_.setSelectionKeeper(nullptr);
}

void EditorModel::setOptions(const EditorOptions& options) {
    options_ = options;
    doc_.setGroupUndo(options.groupUndo);
    if (!options.scrollPastEol) beyond_ = 0;
    if (!options.trimTrailingSpaces) trimLine_.reset();
}

// --- Reading ---------------------------------------------------------------------------

std::string_view EditorModel::lineAt(Line line) const {
    // With no lines at all the caret stands on an empty line 0 of its own.
    if (line.value >= doc_.lineCount()) return {};
    return doc_.lineText(line);
}

Column EditorModel::caretColumn() const {
    return Column(utf8::columnAt(lineAt(caret_.line), caret_.byte.value) + beyond_);
}

std::string EditorModel::selectedText() const {
    if (!hasSelection()) return {};
    return doc_.textBetween(selectionStart(), selectionEnd());
}

Position EditorModel::clamp(Position p) const {
    if (doc_.lineCount() == 0) return {};
    p.line = Line(std::clamp<int64_t>(p.line.value, 0, lastLine().value));
    const std::string_view line = lineAt(p.line);
    p.byte = Byte(std::clamp<int64_t>(p.byte.value, 0, static_cast<int64_t>(line.size())));
    if (!utf8::isBoundary(line, p.byte.value)) p.byte = Byte(utf8::previousBoundary(line, p.byte.value));
    return p;
}

std::optional<BracketPair> EditorModel::bracketHighlight() const {
    // The view asks on every redraw; a search through a long text is done once per caret place.
    auto& c = bracketCache_;
    if (c.version != doc_.version() || c.caret != caret_ || c.beyond != beyond_) {
        c.version = doc_.version();
        c.caret = caret_;
        c.beyond = beyond_;
        c.pair = (doc_.lineCount() == 0 || beyond_ > 0) ? std::nullopt : bracketBeside(doc_, caret_);
    }
    return c.pair;
}

// --- Keeping caret and selection on their text ----------------------------------------------

void EditorModel::linesReplaced(Line first, int64_t removed, int64_t inserted) {
    bracketCache_.version = ~uint64_t{0};
    if (doc_.resetCount() != seenResets_) {
        seenResets_ = doc_.resetCount();
        caret_ = anchor_ = {};
        beyond_ = 0;
        desiredColumn_.reset();
        topLine_ = Line(0);
        trimLine_.reset();
        return;
    }
    const int64_t oldCount = doc_.lineCount() - inserted + removed;
    const int64_t f = first.value;
    // Positions on replaced lines stay on the corresponding new line, or on
    // the last one when fewer lines came in; positions below shift.
    auto follow = [&](int64_t line) -> std::optional<int64_t> {
        if (line >= f + removed) return line + inserted - removed;
        if (line < f) return line;
        if (inserted == 0) return std::nullopt;
        return f + std::min(line - f, inserted - 1);
    };
    auto move = [&](Position& p) {
        if (oldCount == 0) {
            p = {};  // the caret of an empty text stays at the top when lines come in
            return;
        }
        p.line = Line(follow(p.line.value).value_or(f));
        p = clamp(p);
    };
    move(caret_);
    move(anchor_);
    if (beyond_ > 0 && caret_.byte.value < lineLength(caret_.line)) beyond_ = 0;

    if (trimLine_) {
        const auto t = trimLine_->value;
        // Lines the program replaced are its own again and keep their blanks.
        const bool replaced = t >= f && t < f + removed;
        const auto moved = follow(t);
        if (!moved || (replaced && !inAction_) || oldCount == 0) trimLine_.reset();
        else trimLine_ = Line(*moved);
    }
    topLine_ = Line(std::clamp<int64_t>(topLine_.value, 0, lastLine().value));
}

// --- Caret placement ------------------------------------------------------------------------------

void EditorModel::place(Position p, int64_t beyond, bool extend) {
    // An edit can fuse bytes into one character (a lone lead byte typed before
    // a stray continuation byte): a caret inside it goes to its end.
    const std::string_view line = lineAt(p.line);
    if (!utf8::isBoundary(line, p.byte.value))
        p.byte = Byte(utf8::nextBoundary(line, utf8::previousBoundary(line, p.byte.value)));
    caret_ = p;
    beyond_ = options_.scrollPastEol ? std::min(beyond, kMaxBeyond) : 0;
    if (!extend) anchor_ = caret_;
    desiredColumn_.reset();
}

void EditorModel::placeAtColumn(Line line, int64_t column, bool extend) {
    const auto hit = utf8::byteAtColumn(lineAt(line), column);
    place({line, Byte(hit.byte)}, hit.beyond, extend);
}

void EditorModel::moveVertically(int64_t lines, bool extend) {
    const Line target(std::clamp<int64_t>(caret_.line.value + lines, 0, lastLine().value));
    if (target == caret_.line) {
        if (!extend) anchor_ = caret_;
        return;
    }
    const int64_t column = desiredColumn_ ? *desiredColumn_ : caretColumn().value;
    placeAtColumn(target, column, extend);
    desiredColumn_ = column;
}

void EditorModel::moveLeft(bool extend) {
    const std::string_view line = lineAt(caret_.line);
    if (beyond_ > 0) place(caret_, beyond_ - 1, extend);
    else if (caret_.byte.value > 0) place({caret_.line, Byte(utf8::previousBoundary(line, caret_.byte.value))}, 0, extend);
    else if (caret_.line.value > 0) place({caret_.line - 1, Byte(lineLength(caret_.line - 1))}, 0, extend);
    else place(caret_, 0, extend);
}

void EditorModel::moveRight(bool extend) {
    const std::string_view line = lineAt(caret_.line);
    if (caret_.byte.value < static_cast<int64_t>(line.size()))
        place({caret_.line, Byte(utf8::nextBoundary(line, caret_.byte.value))}, 0, extend);
    else if (options_.scrollPastEol) place(caret_, beyond_ + 1, extend);
    else if (caret_.line.value + 1 < doc_.lineCount()) place({caret_.line + 1, Byte(0)}, 0, extend);
    else place(caret_, 0, extend);
}

void EditorModel::scrollBy(int64_t lines) {
    const int64_t maxTop = std::max<int64_t>(0, doc_.lineCount() - pageHeight_);
    topLine_ = Line(std::clamp<int64_t>(topLine_.value + lines, 0, std::max(maxTop, topLine_.value)));
    // The caret stays in view by moving with the text's edge, not by scrolling back.
    const int64_t bottom = topLine_.value + pageHeight_ - 1;
    if (caret_.line.value > bottom) moveVertically(bottom - caret_.line.value, false);
    else if (caret_.line.value < topLine_.value) moveVertically(topLine_.value - caret_.line.value, false);
}

void EditorModel::matchBracket() {
    const auto pair = bracketHighlight();
    if (!pair) return;
    // The caret lands on the same side of the partner as it stood of the
    // bracket, so that matching again brings it back.
    const bool caretBefore = pair->bracket == caret_;
    place(caretBefore ? pair->match : Position{pair->match.line, pair->match.byte + 1}, 0, false);
}

void EditorModel::ensureCaretVisible() {
    if (caret_.line < topLine_) topLine_ = caret_.line;
    else if (caret_.line.value >= topLine_.value + pageHeight_) topLine_ = Line(caret_.line.value - pageHeight_ + 1);
}

void EditorModel::restore(const SelectionState& s) {
    anchor_ = clamp(s.anchor);
    caret_ = clamp(s.caret);
    // Redo can bring back typing whose trailing blanks were trimmed later:
    // the caret goes to the same column, now beyond the end.
    const int64_t lost = caret_.line == s.caret.line ? std::max<int64_t>(0, s.caret.byte - caret_.byte) : 0;
    beyond_ = options_.scrollPastEol && caret_.byte.value == lineLength(caret_.line)
                  ? std::clamp<int64_t>(s.beyond + lost, 0, kMaxBeyond)
                  : 0;
    desiredColumn_.reset();
    ensureCaretVisible();
}

void EditorModel::moveCaretTo(Line line, Column column, bool extendSelection) {
    act(std::nullopt, [&] {
        placeAtColumn(Line(std::clamp<int64_t>(line.value, 0, lastLine().value)), std::max<int64_t>(0, column.value),
                      extendSelection);
    });
}

void EditorModel::setSelection(Position anchor, Position caret) {
    act(std::nullopt, [&] {
        place(clamp(caret), 0, false);
        anchor_ = clamp(anchor);
    });
}

void EditorModel::setPageHeight(int64_t visibleLines) { pageHeight_ = std::max<int64_t>(1, visibleLines); }

void EditorModel::setTopLine(Line line) { topLine_ = Line(std::clamp<int64_t>(line.value, 0, lastLine().value)); }

void EditorModel::selectAll() {
    act(std::nullopt, [&] {
        place({lastLine(), Byte(lineLength(lastLine()))}, 0, false);
        anchor_ = {};
    });
}

// --- Finishing an action: trimming the line the caret left ------------------------------------------

void EditorModel::finishAction() {
    if (trimLine_ && *trimLine_ != caret_.line) {
        const Line left = *trimLine_;
        trimLine_.reset();
        trimLine(left);
    }
    if (editedLine_) {
        editedLine_ = false;
        if (options_.trimTrailingSpaces && doc_.lineCount() > 0) trimLine_ = caret_.line;
    }
    ensureCaretVisible();
}

void EditorModel::trimLine(Line line) {
    if (!options_.trimTrailingSpaces || line.value >= doc_.lineCount()) return;
    const std::string_view text = doc_.lineText(line);
    const int64_t keep = indent::trailingBlanksStart(text);
    if (keep == static_cast<int64_t>(text.size())) return;
    // The blanks belong to the edits that left them: undoing those brings them back too.
    doc_.replace({line, Byte(keep)}, {line, Byte(static_cast<int64_t>(text.size()))}, "", UndoRecording::AttachToLastStep);
}

// --- Editing -----------------------------------------------------------------------------------------

void EditorModel::ensureLine() {
    if (doc_.lineCount() > 0) return;
    const int64_t beyond = beyond_;
    doc_.replace(doc_.end(), doc_.end(), "\n");
    caret_ = anchor_ = {};
    beyond_ = beyond;
}

void EditorModel::deleteSelectionRaw() {
    if (!hasSelection()) return;
    const Position start = selectionStart();
    doc_.replace(start, selectionEnd(), "");
    place(start, 0, false);
    editedLine_ = true;
}

void EditorModel::typeText(std::string_view text) {
    std::string typed;
    typed.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    if (typed.empty()) return;
    act(EditKind::Typing, [&] {
        ensureLine();
        const bool hadSelection = hasSelection();
        deleteSelectionRaw();
        Position to = caret_;
        if (!insertMode_ && !hadSelection && beyond_ == 0) {
            // Overwrite as many characters as are typed, up to the end of the line.
            const std::string_view line = lineAt(caret_.line);
            for (int64_t n = utf8::charCount(typed); n > 0 && to.byte.value < static_cast<int64_t>(line.size()); --n)
                to.byte = Byte(utf8::nextBoundary(line, to.byte.value));
        }
        const Position end = doc_.replace(caret_, to, padding() + typed);
        place(end, 0, false);
        editedLine_ = true;
    });
}

void EditorModel::paste(std::string_view text) {
    const std::string lines = Document::withLfBreaks(text);
    if (lines.empty()) return;
    act(EditKind::Other, [&] {
        ensureLine();
        deleteSelectionRaw();
        place(doc_.replace(caret_, caret_, padding() + lines), 0, false);
        editedLine_ = true;
    });
}

std::string EditorModel::cut() {
    std::string text = selectedText();
    if (!text.empty()) deleteSelection();
    return text;
}

void EditorModel::deleteSelection() {
    if (hasSelection()) act(EditKind::Other, [&] { deleteSelectionRaw(); });
}

std::string EditorModel::autoIndentFor(Position at) const {
    if (!options_.autoIndent) return {};
    const std::string_view line = lineAt(at.line);
    const auto lead = indent::leadingBlanks(line);
    int64_t columns;
    if (lead.wholeLine) columns = utf8::columnAt(line, at.byte.value) + beyond_;  // keep the caret's column
    else if (at.byte.value >= lead.bytes) columns = lead.columns;
    else columns = utf8::columnAt(line, at.byte.value);  // the rest of the indentation moves down with the text
    return std::string(static_cast<size_t>(columns), ' ');
}

void EditorModel::lineBreak(bool moveCaret) {
    act(EditKind::LineBreak, [&] {
        ensureLine();
        deleteSelectionRaw();
        const Position at = caret_;
        const int64_t beyond = beyond_;
        const Position end = doc_.replace(at, at, "\n" + autoIndentFor(at));
        if (moveCaret) place(end, 0, false);
        else place(at, beyond, false);
        editedLine_ = true;
    });
}

void EditorModel::tab() {
    if (hasSelection() && selectionStart().line != selectionEnd().line) {
        indentBlock(true);
        return;
    }
    act(EditKind::Typing, [&] {
        ensureLine();
        deleteSelectionRaw();
        const int64_t column = caretColumn().value;
        std::string blanks = padding();
        if (options_.tabsToSpaces) {
            const int64_t target = options_.smartTabs ? indent::smartTabColumn(doc_, caret_.line, column) : indent::nextStep(column);
            blanks.append(static_cast<size_t>(target - column), ' ');
        } else {
            blanks += '\t';
        }
        place(doc_.replace(caret_, caret_, blanks), 0, false);
        editedLine_ = true;
    });
}

void EditorModel::indentBlock(bool indent) {
    act(EditKind::Other, [&] {
        if (doc_.lineCount() == 0) return;
        const bool selection = hasSelection();
        const Position start = selectionStart();
        const Position end = selectionEnd();
        // A selection that ends at the start of a line does not take that line in.
        const int64_t last = selection && end.byte.value == 0 && end.line > start.line ? end.line.value - 1 : end.line.value;
        Position anchor = anchor_;
        Position caret = caret_;
        const int64_t beyond = beyond_;
        for (int64_t l = start.line.value; l <= last; ++l) {
            const Line line(l);
            const std::string_view text = doc_.lineText(line);
            int64_t shift;
            if (indent) {
                if (text.empty()) continue;  // no blanks on empty lines: they would only be trailing
                doc_.replace({line, Byte(0)}, {line, Byte(0)}, std::string(indent::kStep, ' '));
                shift = indent::kStep;
            } else {
                shift = -indent::unindentBytes(text);
                if (shift == 0) continue;
                doc_.replace({line, Byte(0)}, {line, Byte(-shift)}, "");
            }
            // A selection starting at a line start keeps covering the whole line.
            for (Position* p : {&anchor, &caret})
                if (p->line == line && (p->byte.value > 0 || !selection || !indent))
                    p->byte = Byte(std::max<int64_t>(0, p->byte.value + shift));
        }
        place(caret, beyond, false);
        anchor_ = clamp(anchor);
    });
}

void EditorModel::deleteBackward() {
    act(EditKind::DeleteBackward, [&] {
        if (hasSelection()) {
            deleteSelectionRaw();
        } else if (beyond_ > 0) {
            place(caret_, beyond_ - 1, false);  // beyond the end there is nothing to delete
        } else if (caret_.byte.value > 0) {
            const Position from{caret_.line, Byte(utf8::previousBoundary(lineAt(caret_.line), caret_.byte.value))};
            doc_.replace(from, caret_, "");
            place(from, 0, false);
            editedLine_ = true;
        } else if (caret_.line.value > 0) {
            const Position joint{caret_.line - 1, Byte(lineLength(caret_.line - 1))};
            doc_.replace(joint, caret_, "");
            place(joint, 0, false);
            editedLine_ = true;
        }
    });
}

void EditorModel::deleteForward() {
    act(EditKind::DeleteForward, [&] {
        if (hasSelection()) {
            deleteSelectionRaw();
            return;
        }
        if (doc_.lineCount() == 0) return;
        const std::string_view line = lineAt(caret_.line);
        const auto length = static_cast<int64_t>(line.size());
        if (caret_.byte.value < length) {
            doc_.replace(caret_, {caret_.line, Byte(utf8::nextBoundary(line, caret_.byte.value))}, "");
            place(caret_, 0, false);
            editedLine_ = true;
        } else if (caret_.line.value + 1 < doc_.lineCount()) {
            // The next line joins at the caret's column.
            const std::string pad = padding();
            doc_.replace(caret_, {caret_.line + 1, Byte(0)}, pad);
            place({caret_.line, Byte(length + static_cast<int64_t>(pad.size()))}, 0, false);
            editedLine_ = true;
        }
    });
}

void EditorModel::deleteLastWord() {
    act(EditKind::Other, [&] {
        if (hasSelection()) {
            deleteSelectionRaw();
            return;
        }
        if (doc_.lineCount() == 0) return;
        const Position from = wordLeft(doc_, caret_);
        if (from != caret_) {
            doc_.replace(from, caret_, "");
            editedLine_ = true;
        }
        place(from, 0, false);
    });
}

void EditorModel::deleteWord() {
    act(EditKind::Other, [&] {
        if (hasSelection()) {
            deleteSelectionRaw();
            return;
        }
        if (doc_.lineCount() == 0) return;
        const Position to = wordRight(doc_, caret_);
        if (to == caret_) return;
        const std::string pad = to.line > caret_.line ? padding() : std::string();
        doc_.replace(caret_, to, pad);
        place({caret_.line, caret_.byte + static_cast<int64_t>(pad.size())}, 0, false);
        editedLine_ = true;
    });
}

void EditorModel::deleteLine() {
    act(EditKind::Other, [&] {
        if (doc_.lineCount() == 0) return;
        const Line line = caret_.line;
        const int64_t column = desiredColumn_ ? *desiredColumn_ : caretColumn().value;
        doc_.replace({line, Byte(0)}, {line + 1, Byte(0)}, "");
        placeAtColumn(Line(std::min(line.value, lastLine().value)), column, false);
    });
}

void EditorModel::deleteToEol() {
    act(EditKind::Other, [&] {
        if (doc_.lineCount() == 0) return;
        const Position end{caret_.line, Byte(lineLength(caret_.line))};
        if (caret_ < end) {
            doc_.replace(caret_, end, "");
            editedLine_ = true;
        }
        place(caret_, beyond_, false);
    });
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

// --- Commands -------------------------------------------------------------------------------------------

bool EditorModel::execute(Command command) {
    if (!executedByModel(command)) return false;
    auto move = [&](auto&& body) { act(std::nullopt, body); };
    const Line last = lastLine();
    switch (command) {
    case Command::Left: move([&] { moveLeft(false); }); break;
    case Command::Right: move([&] { moveRight(false); }); break;
    case Command::SelLeft: move([&] { moveLeft(true); }); break;
    case Command::SelRight: move([&] { moveRight(true); }); break;
    case Command::Up: move([&] { moveVertically(-1, false); }); break;
    case Command::Down: move([&] { moveVertically(1, false); }); break;
    case Command::SelUp: move([&] { moveVertically(-1, true); }); break;
    case Command::SelDown: move([&] { moveVertically(1, true); }); break;
    case Command::WordLeft:
    case Command::SelWordLeft:
        move([&] { place(wordLeft(doc_, caret_), 0, command == Command::SelWordLeft); });
        break;
    case Command::WordRight:
    case Command::SelWordRight:
        move([&] {
            if (doc_.lineCount() > 0) place(wordRight(doc_, caret_), 0, command == Command::SelWordRight);
        });
        break;
    case Command::ScrollUp: move([&] { scrollBy(-1); }); break;
    case Command::ScrollDown: move([&] { scrollBy(1); }); break;
    case Command::PageUp:
    case Command::SelPageUp:
        move([&] {
            topLine_ = Line(std::max<int64_t>(0, topLine_.value - pageHeight_));
            moveVertically(-pageHeight_, command == Command::SelPageUp);
        });
        break;
    case Command::PageDown:
    case Command::SelPageDown:
        move([&] {
            topLine_ = Line(std::clamp<int64_t>(topLine_.value + pageHeight_, 0, std::max<int64_t>(0, doc_.lineCount() - pageHeight_)));
            moveVertically(pageHeight_, command == Command::SelPageDown);
        });
        break;
    case Command::PageTop:
    case Command::SelPageTop:
        move([&] { moveVertically(topLine_.value - caret_.line.value, command == Command::SelPageTop); });
        break;
    case Command::PageBottom:
    case Command::SelPageBottom:
        move([&] {
            const int64_t bottom = std::min(topLine_.value + pageHeight_ - 1, last.value);
            moveVertically(bottom - caret_.line.value, command == Command::SelPageBottom);
        });
        break;
    case Command::LineStart:
    case Command::SelLineStart:
        move([&] { place({caret_.line, Byte(0)}, 0, command == Command::SelLineStart); });
        break;
    case Command::LineEnd:
    case Command::SelLineEnd:
        move([&] { place({caret_.line, Byte(lineLength(caret_.line))}, 0, command == Command::SelLineEnd); });
        break;
    case Command::EditorTop:
    case Command::SelEditorTop:
        move([&] { place({}, 0, command == Command::SelEditorTop); });
        break;
    case Command::EditorBottom:
    case Command::SelEditorBottom:
        move([&] { place({last, Byte(lineLength(last))}, 0, command == Command::SelEditorBottom); });
        break;
    case Command::SelectAll: selectAll(); break;
    case Command::Undo: undo(); break;
    case Command::Redo: redo(); break;
    case Command::DeleteChar: deleteForward(); break;
    case Command::DeleteLastChar: deleteBackward(); break;
    case Command::DeleteLastWord: deleteLastWord(); break;
    case Command::DeleteWord: deleteWord(); break;
    case Command::DeleteLine: deleteLine(); break;
    case Command::DeleteEol: deleteToEol(); break;
    case Command::LineBreak: lineBreak(true); break;
    case Command::InsertLine: lineBreak(false); break;
    case Command::ToggleMode: move([&] { insertMode_ = !insertMode_; }); break;
    case Command::Tab: tab(); break;
    case Command::ShiftTab:
    case Command::BlockUnindent: indentBlock(false); break;
    case Command::BlockIndent: indentBlock(true); break;
    case Command::MatchBracket: move([&] { matchBracket(); }); break;
    default: return false;
    }
    return true;
}

// --- Checks -----------------------------------------------------------------------------------------------

void EditorModel::checkInvariants() const {
    doc_.checkInvariants();
    auto fail = [](const char* what) { throw std::logic_error(std::string("EditorModel: ") + what); };
    const int64_t count = doc_.lineCount();
    for (const Position& p : {caret_, anchor_}) {
        if (count == 0) {
            if (p != Position{}) fail("position in an empty text must be the start");
            continue;
        }
        if (p.line.value < 0 || p.line.value >= count) fail("position line outside the text");
        const std::string_view line = doc_.lineText(p.line);
        if (p.byte.value < 0 || p.byte.value > static_cast<int64_t>(line.size())) fail("position byte outside its line");
        if (!utf8::isBoundary(line, p.byte.value)) fail("position inside a character");
    }
    if (beyond_ < 0 || beyond_ > kMaxBeyond) fail("columns beyond the end out of range");
    if (beyond_ > 0 && (!options_.scrollPastEol || caret_.byte.value != lineLength(caret_.line)))
        fail("caret beyond the end of its line while not at its end");
    if (pageHeight_ < 1) fail("page height below one line");
    if (topLine_.value < 0 || topLine_.value > lastLine().value) fail("top line outside the text");
    if (trimLine_ && (trimLine_->value < 0 || trimLine_->value >= count)) fail("line to trim outside the text");
}

}  // namespace vemra::editor
