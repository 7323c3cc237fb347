// The editor without its window: document, caret, selection, typing options and the commands of the key table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editor/core/Bookmarks.h"
#include "editor/core/BracketMatch.h"
#include "editor/core/Caret.h"
#include "editor/core/ColumnBlock.h"
#include "editor/core/Command.h"
#include "editor/core/Document.h"
#include "editor/core/EditTarget.h"
#include "editor/core/EditorOptions.h"
#include "editor/core/Folding.h"
#include "editor/core/Types.h"
#include "editor/core/Viewport.h"
#include "editor/core/WordMarkup.h"

namespace vemra::editor {

// The view draws lines, caret, selection and change states from here and
// forwards every key (through the KeyTable), typed text and menu command.
//
// The model puts the parts together: the document, the caret on it (see
// Caret), the lines in view (Viewport) and the editing commands (Insertion,
// Deletion). What it adds is the user action around each command: one undo
// step, the trimming of the line the caret left, the caret kept in view.
//
// Changes the program makes through document() (lines inserted below the
// caret, say) keep the caret on its text; loading a new text puts it at the start.
class EditorModel : private LineChangeListener, private SelectionKeeper {
public:
    // The caret goes at most this many columns past the end of a line.
    static constexpr int64_t kMaxBeyond = Caret::kMaxBeyond;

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
    Position caret() const { return caret_.position(); }
    int64_t caretBeyond() const { return caret_.beyond(); }
    Column caretColumn() const { return caret_.column(); }  // display column, counting the columns beyond the end
    Position anchor() const { return caret_.anchor(); }
    bool hasSelection() const { return caret_.hasSelection(); }
    Position selectionStart() const { return caret_.selectionStart(); }
    Position selectionEnd() const { return caret_.selectionEnd(); }
    std::string selectedText() const;  // as the selection's mode reads it
    SelectionMode selectionMode() const { return caret_.selectionMode(); }
    SelectionMode defaultSelectionMode() const { return caret_.defaultMode(); }
    // The selection as a column block (what the column mode selects).
    ColumnBlock columnBlock() const { return ColumnBlock::of(caret_); }
    // Moves the caret to a display column (a mouse click), extending the selection or not.
    void moveCaretTo(Line line, Column column, bool extendSelection);
    void setSelection(Position anchor, Position caret);

    // --- What the view shows --------------------------------------------------------
    int64_t pageHeight() const { return view_.pageHeight(); }
    void setPageHeight(int64_t visibleLines) { view_.setPageHeight(visibleLines); }
    Line topLine() const { return view_.topLine(); }
    void setTopLine(Line line) { view_.setTopLine(line); }
    // Folded blocks, and the rows the view shows: a folded block is one row.
    const FoldState& folds() const { return folding_.state(); }
    FoldRegions& foldRegions() { return folding_.regions(); }
    int64_t rowOf(Line line) const { return view_.rowOf(line); }
    Line lineAtRow(int64_t row) const { return view_.lineAt(row); }
    int64_t rowCount() const { return view_.rowCount(); }
    // A click on the fold mark of `line`: unfolds the block there, or folds it.
    void toggleFold(Line line);
    // The bracket beside the caret (after it, else before it) and its partner.
    std::optional<BracketPair> bracketHighlight() const;
    const Bookmarks& bookmarks() const { return bookmarks_; }
    const WordMarkup& wordMarkup() const { return markup_; }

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
    // Replaces the selection; any kind of line break. `copiedAs` is the mode
    // the text was copied in: a column pastes as a column, whole lines go in
    // front of the caret's line.
    void paste(std::string_view text, SelectionMode copiedAs = SelectionMode::Normal);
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
    // Brackets one action: opens its undo step (or ends the run of merged
    // edits for a caret move) and marks the changes made meanwhile as the model's own.
    class ActionScope {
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

    // Runs one user action: an edit of the given undo kind, or (without a
    // kind) a caret move, which ends the run of merged edits. Afterwards the
    // line the caret left is trimmed and the caret is scrolled into view.
    template <class Body>
    void act(std::optional<EditKind> kind, Body&& body) {
        ActionScope scope(*this, kind);
        body();
        finishAction();
    }
    template <class Body>
    void move(Body&& body) {
        act(std::nullopt, std::forward<Body>(body));
    }
    // An action running one editing command (a function of Insertion or Deletion).
    template <class Fn>
    void editAction(EditKind kind, Fn&& command) {
        act(kind, [&] {
            edit::EditTarget target{doc_, caret_, options_, insertMode_};
            command(target);
            editedLine_ = editedLine_ || target.editedLine;
        });
    }

    // One row of the command table: a function and the flag it is run with
    // (extend the selection, for the pairs of a move and its selecting twin),
    // and for the selecting keys, the mode they select in.
    enum class Selecting : uint8_t { No, InDefaultMode, InColumns };
    struct Handler {
        void (*run)(EditorModel& model, bool extend) = nullptr;
        bool extend = false;
        Selecting selecting = Selecting::No;
    };
    static const std::array<Handler, kCommandCount>& commandTable();

    // LineChangeListener: keeps caret, anchor, view and the line to trim on their text.
    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;
    // SelectionKeeper: what undo steps remember.
    SelectionState selectionState() const override;

    void scrollBy(int64_t lines);
    // After folding: a caret left inside a folded block goes to its first line.
    void caretOutOfFolds();
    void matchBracket();
    void setMarker(int number);
    void gotoMarker(int number);
    void toggleMarkupWord();
    void restore(const SelectionState& s);
    void trimLine(Line line);
    void finishAction();

    Document doc_;  // before the parts that read it
    EditorOptions options_;
    bool insertMode_ = true;
    Caret caret_{doc_};
    Viewport view_{doc_};
    Bookmarks bookmarks_{doc_};
    WordMarkup markup_;
    Folding folding_{doc_};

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
