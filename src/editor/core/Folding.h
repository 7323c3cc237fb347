// Folding of a document: its fold regions, the folds the reader made, and how both follow edits.
#pragma once

#include <cstdint>

#include "editor/core/Document.h"
#include "editor/core/FoldRegions.h"
#include "editor/core/FoldState.h"
#include "editor/core/TextBounds.h"

namespace vemra::editor {

// Folds follow the text: an edit above a fold moves it, an edit inside one
// (by the program or an undo: the caret never stands there) or on its first
// line keeps it as long as the text still has the same block, and an edit
// that reaches its last line or crosses its edges unfolds it. A whole new
// text unfolds everything.
class Folding {
public:
    explicit Folding(const Document& doc) : regions_(doc) {}
    Folding(const Folding&) = delete;
    Folding& operator=(const Folding&) = delete;

    const FoldState& state() const { return state_; }
    FoldRegions& regions() { return regions_; }

    void linesReplaced(const LineShift& shift);
    void reset();

    // Level 0 unfolds everything; level n (1..9) folds every region nested
    // n or more deep and unfolds those above. The result is then the same
    // whatever was folded before, and opening a folded block by hand shows its
    // inner blocks still folded, one level at a time.
    void foldLevel(int level);
    // The innermost region holding `line` that is not folded yet. Returns its start.
    std::optional<Line> foldAround(Line line);
    // Unfolds the fold starting on `line`, else the innermost one hiding it.
    bool unfoldAround(Line line);
    // The gutter's mark on `line`: unfolds a fold starting there, else folds
    // the outermost region starting there. Returns whether anything changed.
    bool toggleAt(Line line);
    // Unfolds every fold hiding `line`.
    void reveal(Line line);

private:
    void fold(const FoldRegion& region);

    FoldRegions regions_;
    FoldState state_;
};

}  // namespace vemra::editor
