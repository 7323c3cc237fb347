// The caret and the selection's anchor on a document: their moves and how they follow changes of the lines.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/core/Document.h"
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
    bool hasSelection() const { return anchor_ != caret_; }
    Position selectionStart() const { return std::min(anchor_, caret_); }
    Position selectionEnd() const { return std::max(anchor_, caret_); }
    SelectionState state() const { return {anchor_, caret_, beyond_}; }
    // The column a vertical move aims at: the remembered one, else the caret's.
    Column targetColumn() const { return desiredColumn_ ? *desiredColumn_ : column(); }

    bool scrollPastEol() const { return scrollPastEol_; }
    void setScrollPastEol(bool on);

    // Puts the caret at `p` and `beyond` columns past it (kept only at a line
    // end that allows it), moving the anchor along unless `extend`.
    void place(Position p, int64_t beyond, bool extend);
    void placeAtColumn(Line line, Column column, bool extend);
    void setAnchor(Position p) { anchor_ = clampToText(doc_, p); }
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
    const Document& doc_;
    bool scrollPastEol_ = true;
    Position caret_;
    Position anchor_;
    int64_t beyond_ = 0;
    std::optional<Column> desiredColumn_;  // kept across vertical moves
    const FoldState* folds_ = nullptr;
};

}  // namespace vemra::editor
