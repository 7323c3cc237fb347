// The folded blocks of a document and the mapping between document lines and the rows the view shows.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/core/Types.h"

namespace vemra::editor {

// A folded block: line `start` stays shown, lines start + 1 .. hiddenEnd are
// hidden. `end` is the line its region closes on (hiddenEnd or the line after).
struct Fold {
    Line start;
    Line hiddenEnd;
    Line end;
    bool operator==(const Fold&) const = default;
};

// Folds are kept by start, at most one per start line; folds may nest or
// overlap, and the hidden lines are the union of their ranges. A row is the
// index of a shown line among the shown lines; rows past the last line count
// on one to one, so a page may reach past the text as before.
//
// Without folds every mapping is the identity and costs nothing, which is
// what the caret and the viewport rely on when nothing is folded.
class FoldState {
public:
    bool empty() const { return folds_.empty(); }
    const std::vector<Fold>& folds() const { return folds_; }
    // Adds a fold, replacing one with the same start.
    void add(const Fold& fold);
    bool removeAt(Line start);
    void clear();
    void set(std::vector<Fold> folds);  // sorted by start, one per start
    const Fold* at(Line start) const;
    // The fold hiding `line` that starts last (the innermost one); none when the line is shown.
    const Fold* innermostHiding(Line line) const;

    bool hidden(Line line) const;
    // The shown line standing for `line`: itself, or the start of the fold hiding it.
    Line shownLine(Line line) const;
    int64_t rowOf(Line line) const;
    Line lineAtRow(int64_t row) const;
    int64_t rowCount(int64_t lineCount) const { return lineCount - hiddenBefore(Line(lineCount)); }

    // Throws std::logic_error when folds are unsorted, empty or outside `lineCount` lines.
    void checkInvariants(int64_t lineCount) const;

private:
    // Maximal runs of hidden lines, with the hidden lines before each.
    struct Span {
        Line first;
        Line last;
        int64_t hiddenBefore;
    };
    const std::vector<Span>& spans() const;
    int64_t hiddenBefore(Line line) const;
    // The span `line` lies in; none when the line is shown.
    const Span* spanHolding(Line line) const;

    std::vector<Fold> folds_;
    mutable std::vector<Span> spans_;
    mutable bool spansStale_ = false;
};

}  // namespace vemra::editor
