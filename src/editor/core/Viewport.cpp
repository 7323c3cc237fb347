// Scrolling: the top line follows keys, the page height and the caret, and never leaves the text.
#include "editor/core/Viewport.h"

#include <algorithm>

#include "editor/core/TextBounds.h"

namespace vemra::editor {

void Viewport::setTopLine(Line line) {
    // Clamping comes first, so the folds are asked only about a line that exists; they then
    // replace a hidden line by a shown one.
    topLine_ = std::clamp(line, Line(0), lastLine(doc_));
    if (folds_) topLine_ = folds_->shownLine(topLine_);
}

void Viewport::scrollBy(int64_t lines) {
    const int64_t top = rowOf(topLine_);
    const int64_t maxTop = std::max<int64_t>(0, rowCount() - pageHeight_);
    // With 100 rows and a page of 20, maxTop is 80. A top row of 90 stays at 90 when scrolled down
    // by 5, and goes to 87 when scrolled up by 3.
    topLine_ = lineAt(std::clamp<int64_t>(top + lines, 0, std::max(maxTop, top)));
}

void Viewport::pageUp() { topLine_ = lineAt(std::max<int64_t>(0, rowOf(topLine_) - pageHeight_)); }

void Viewport::pageDown() {
    const int64_t maxTop = std::max<int64_t>(0, rowCount() - pageHeight_);
    topLine_ = lineAt(std::clamp<int64_t>(rowOf(topLine_) + pageHeight_, 0, maxTop));
}

void Viewport::keepInView(Line line) {
    const int64_t row = rowOf(line), top = rowOf(topLine_);
    if (row < top) topLine_ = lineAt(row);
    else if (row > top + (pageHeight_ - 1)) topLine_ = lineAt(row - (pageHeight_ - 1));
}

// Negative for a line below the page, positive for one above it: with top row 10 and a page of 20,
// the bottom is 29 and row 35 gives -6.
int64_t Viewport::distanceIntoView(Line line) const {
    const int64_t row = rowOf(line), top = rowOf(topLine_), bottom = top + (pageHeight_ - 1);
    if (row > bottom) return bottom - row;
    if (row < top) return top - row;
    return 0;
}

}  // namespace vemra::editor
