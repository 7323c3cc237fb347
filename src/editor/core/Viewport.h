// The lines the view shows: the top line and the page height, scrolled by keys and kept around the caret.
#pragma once

#include <algorithm>
#include <cstdint>

#include "editor/core/Document.h"
#include "editor/core/FoldState.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// The top line always lies within the text (line 0 of an empty one) and is
// never hidden in a fold; the page may reach past the text's end. Scrolling
// and pages count shown lines (rows), so a folded block takes one row.
// Whoever changes the document or the folds calls clamp().
class Viewport {
public:
    explicit Viewport(const Document& doc) : doc_(doc) {}
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

    Line topLine() const { return topLine_; }
    // The last line the page has room for, which may lie past the text.
    Line bottomLine() const { return lineAt(rowOf(topLine_) + (pageHeight_ - 1)); }
    int64_t pageHeight() const { return pageHeight_; }
    void setPageHeight(int64_t visibleLines) { pageHeight_ = std::max<int64_t>(1, visibleLines); }
    void setTopLine(Line line);
    // After the lines changed: the top line stays within the text.
    void clamp() { setTopLine(topLine_); }
    void reset() { topLine_ = Line(0); }

    // Scrolls by whole lines, at most until the last line is at the bottom
    // (a view already scrolled further stays where it is).
    void scrollBy(int64_t lines);
    // A page up or down; a page down stops with the last page in view.
    void pageUp();
    void pageDown();
    // Scrolls as little as possible to show the line.
    void keepInView(Line line);
    // How many rows a line must move to come into view (0 when it is in view).
    int64_t distanceIntoView(Line line) const;

    // The folds that hide lines; none when not set. Not owned.
    void setFolds(const FoldState* folds) { folds_ = folds; }
    int64_t rowOf(Line line) const { return folds_ ? folds_->rowOf(line) : line.value; }
    Line lineAt(int64_t row) const { return folds_ ? folds_->lineAtRow(row) : Line(row); }
    int64_t rowCount() const { return folds_ ? folds_->rowCount(doc_.lineCount()) : doc_.lineCount(); }

private:
    const Document& doc_;
    const FoldState* folds_ = nullptr;
    int64_t pageHeight_ = 20;
    Line topLine_;
};

}  // namespace vemra::editor
