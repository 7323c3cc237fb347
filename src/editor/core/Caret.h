// The caret and the selection's anchor on a document: their moves and how they follow changes of the lines.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/core/Document.h"
#include "editor/core/SelectionMode.h"
#include "editor/core/FoldState.h"
#include "editor/core/TextBounds.h"
#include "editor/core/Types.h"
#include "editor/core/UndoStack.h"

namespace vemra::editor {

// The caret is a position in the text plus, when the caret may stand past line
// ends, a number of columns beyond the end of its line (typing there first pads
// with blanks). The selection runs between the anchor and the caret; without a
// selection the anchor equals the caret. Vertical moves remember the column
// they started from, so a short line on the way does not pull the caret left.
//
// How the selection is read (running text, a column block, whole lines) is
// its mode. Selecting keys use the default mode, which the mode commands set;
// the column selecting keys make a column block whatever the default is. Once
// the anchor is dropped again, the next selection starts in the default mode.
//
// The caret only reads the document it is bound to; whoever changes the
// document tells the caret through follow() (or reset() for a whole new text).
class Caret {
public:
    // The caret goes at most this many columns past the end of a line.
    static constexpr int64_t kMaxBeyond = 1024;

    explicit Caret(const Document& doc) : doc_(doc) {}
    Caret(const Caret&) = delete;
    Caret& operator=(const Caret&) = delete;

    Position position() const { return caret_; }
    Position anchor() const { return anchor_; }
    int64_t beyond() const { return beyond_; }
    Column column() const;  // display column, counting the columns beyond the end
    int64_t anchorBeyond() const { return anchorBeyond_; }
    Column anchorColumn() const;  // display column of the anchor, counting the columns beyond the end
    // A column block needs columns between its edges; the other modes, two different places.
    bool hasSelection() const;
    Position selectionStart() const { return std::min(anchor_, caret_); }
    Position selectionEnd() const { return std::max(anchor_, caret_); }
    SelectionState state() const { return {anchor_, caret_, beyond_, anchorBeyond_, mode_}; }

    SelectionMode selectionMode() const { return mode_; }
    SelectionMode defaultMode() const { return defaultMode_; }
    // The mode of the selection at hand (a column selecting key, say).
    void setSelectionMode(SelectionMode mode) { mode_ = mode; }
    // The mode commands: the selection at hand and those that follow.
    void setDefaultMode(SelectionMode mode) { defaultMode_ = mode_ = mode; }
    // The column a vertical move aims at: the remembered one, else the caret's.
    Column targetColumn() const { return desiredColumn_ ? *desiredColumn_ : column(); }

    bool scrollPastEol() const { return scrollPastEol_; }
    void setScrollPastEol(bool on);

    // Puts the caret at `p` and `beyond` columns past it (kept only at a line
    // end that allows it), moving the anchor along unless `extend`.
    void place(Position p, int64_t beyond, bool extend);
    void placeAtColumn(Line line, Column column, bool extend);
    void setAnchor(Position p) {
        anchor_ = clampToText(doc_, p);
        anchorBeyond_ = 0;
    }
    // Undo and redo: caret and selection as a step remembered them.
    void restore(const SelectionState& s);

    void moveLeft(bool extend);
    void moveRight(bool extend);
    // Up or down by `lines` shown lines (clamped to the text) at the remembered
    // column: folded lines are stepped over as one.
    void moveVertically(int64_t lines, bool extend);
    // The folds vertical moves step over; none when not set. Not owned.
    void setFolds(const FoldState* folds) { folds_ = folds; }

    // The document's lines changed: caret and anchor stay on their text.
    void follow(const LineShift& shift);
    // A whole new text: back to the start.
    void reset();

private:
    // The selection ends: the anchor comes to the caret and the mode back to the default.
    void dropAnchor();

    const Document& doc_;
    bool scrollPastEol_ = true;
    Position caret_;
    Position anchor_;
    int64_t beyond_ = 0;
    int64_t anchorBeyond_ = 0;
    SelectionMode mode_ = SelectionMode::Normal;
    SelectionMode defaultMode_ = SelectionMode::Normal;
    std::optional<Column> desiredColumn_;  // kept across vertical moves
    const FoldState* folds_ = nullptr;
};

}  // namespace vemra::editor
