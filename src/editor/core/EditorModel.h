// The editor without its window: document, caret, selection, typing options and the commands of the key table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/core/BracketMatch.h"
#include "editor/core/Command.h"
#include "editor/core/Document.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// Typing behaviour; the program turns all of them on.
struct EditorOptions {
    bool autoIndent = true;          // Enter indents the new line like the caret's line
    bool groupUndo = true;           // consecutive edits of one kind undo as one step
    bool scrollPastEol = true;       // the caret may stand beyond the end of a line
    bool smartTabs = true;           // Tab goes to the next word start of the line above
    bool tabsToSpaces = true;        // Tab inserts blanks, never a tab character
    bool trimTrailingSpaces = true;  // a line the user edited loses its trailing blanks when the caret leaves it
};

// The view draws lines, caret, selection and change states from here and
// forwards every key (through the KeyTable), typed text and menu command.
//
// The caret is a position in the text plus, with scrollPastEol, a number of
// columns beyond the end of its line; typing there first pads with blanks.
// The selection runs between the anchor and the caret (their text positions);
// without a selection the anchor equals the caret.
//
// Changes the program makes through document() (lines inserted below the
// caret, say) keep the caret on its text; loading a new text puts it at the start.
class EditorModel : private LineChangeListener, private SelectionKeeper {
public:
    // The caret goes at most this many columns past the end of a line.
    static constexpr int64_t kMaxBeyond = 1024;

    EditorModel();
    ~EditorModel() override;
    EditorModel(const EditorModel&) = delete;
    EditorModel& operator=(const EditorModel&) = delete;

    Document& document() { return doc_; }
    const Document& document() const { return doc_; }

    const EditorOptions& options() const { return options_; }
    void setOptions(const EditorOptions& options);
    bool insertMode() const { return insertMode_; }  // false: overwrite
    void setInsertMode(bool on) { insertMode_ = on; }

    // --- Caret and selection ------------------------------------------------------
    Position caret() const { return caret_; }
    int64_t caretBeyond() const { return beyond_; }
    Column caretColumn() const;  // display column, counting the columns beyond the end
    Position anchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    Position selectionStart() const { return std::min(anchor_, caret_); }
    Position selectionEnd() const { return std::max(anchor_, caret_); }
    std::string selectedText() const;
    // Moves the caret to a display column (a mouse click), extending the selection or not.
    void moveCaretTo(Line line, Column column, bool extendSelection);
    void setSelection(Position anchor, Position caret);

    // --- What the view shows --------------------------------------------------------
    int64_t pageHeight() const { return pageHeight_; }
    void setPageHeight(int64_t visibleLines);
    Line topLine() const { return topLine_; }
    void setTopLine(Line line);
    // The bracket beside the caret (after it, else before it) and its partner.
    std::optional<BracketPair> bracketHighlight() const;

    // --- Commands ------------------------------------------------------------------------
    // Runs a command of the key table. Returns false for commands the model
    // does not carry out (see executedByModel): the caller handles those.
    bool execute(Command command);
    // Text typed at the caret or committed by an input method. Control
    // characters are dropped; in overwrite mode the characters replace those after the caret.
    void typeText(std::string_view text);

    // The commands of the menus.
    std::string copy() const { return selectedText(); }  // "" without a selection
    std::string cut();
    void paste(std::string_view text);  // replaces the selection; any kind of line break
    void deleteSelection();
    void selectAll();
    bool undo();
    bool redo();
    bool canUndo() const { return doc_.canUndo(); }
    bool canRedo() const { return doc_.canRedo(); }

    // Document changes between these make one undo step (a code fragment put
    // in line by line). Pairs nest.
    void beginUndoGroup() { doc_.beginUndoStep(EditKind::Other); }
    void endUndoGroup() { doc_.endUndoStep(); }
    void clearUndo() { doc_.clearUndo(); }

    // Throws std::logic_error when caret, selection, view lines or the document are inconsistent.
    void checkInvariants() const;

private:
    class ActionScope;
    // Runs one user action: an edit of the given undo kind, or (without a
    // kind) a caret move, which ends the run of merged edits. Afterwards the
    // line the caret left is trimmed and the caret is scrolled into view.
    template <class Body>
    void act(std::optional<EditKind> kind, Body&& body);

    // LineChangeListener: keeps caret, anchor and the line to trim on their text.
    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;
    // SelectionKeeper: what undo steps remember.
    SelectionState selectionState() const override { return {anchor_, caret_, beyond_}; }

    std::string_view lineAt(Line line) const;
    int64_t lineLength(Line line) const { return static_cast<int64_t>(lineAt(line).size()); }
    Line lastLine() const { return Line(std::max<int64_t>(0, doc_.lineCount() - 1)); }
    Position clamp(Position p) const;

    // Caret placement.
    void place(Position p, int64_t beyond, bool extend);
    void placeAtColumn(Line line, int64_t column, bool extend);
    void moveVertically(int64_t lines, bool extend);
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void scrollBy(int64_t lines);
    void matchBracket();
    void restore(const SelectionState& s);
    void ensureCaretVisible();

    // Editing; each runs inside an action of its undo kind.
    void ensureLine();
    void deleteSelectionRaw();
    std::string padding() const { return std::string(static_cast<size_t>(beyond_), ' '); }
    std::string autoIndentFor(Position at) const;
    void lineBreak(bool moveCaret);
    void tab();
    void deleteBackward();
    void deleteForward();
    void deleteLastWord();
    void deleteWord();
    void deleteLine();
    void deleteToEol();
    void indentBlock(bool indent);
    void trimLine(Line line);
    void finishAction();

    Document doc_;
    EditorOptions options_;
    bool insertMode_ = true;

    Position caret_;
    Position anchor_;
    int64_t beyond_ = 0;
    std::optional<int64_t> desiredColumn_;  // kept across vertical moves

    int64_t pageHeight_ = 20;
    Line topLine_;

    // The line the user edited last, whose trailing blanks go when the caret leaves it.
    std::optional<Line> trimLine_;
    bool editedLine_ = false;  // the running action edited the caret's line
    bool inAction_ = false;    // changes come from the model's own commands
    uint64_t seenResets_ = 0;

    struct BracketCache {
        uint64_t version = ~uint64_t{0};
        Position caret;
        int64_t beyond = 0;
        std::optional<BracketPair> pair;
    };
    mutable BracketCache bracketCache_;
};

}  // namespace vemra::editor
