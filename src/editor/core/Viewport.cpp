// Scrolling: the top line follows keys, the page height and the caret, and never leaves the text.
#include "editor/core/Viewport.h"

#include <algorithm>

#include "editor/core/TextBounds.h"

namespace vemra::editor {

void Viewport::setTopLine(Line line) { topLine_ = std::clamp(line, Line(0), lastLine(doc_)); }

void Viewport::scrollBy(int64_t lines) {
    const Line maxTop(std::max<int64_t>(0, doc_.lineCount() - pageHeight_));
    topLine_ = std::clamp(topLine_ + lines, Line(0), std::max(maxTop, topLine_));
}

void Viewport::pageUp() { topLine_ = std::max(Line(0), topLine_ - pageHeight_); }

void Viewport::pageDown() {
    const Line maxTop(std::max<int64_t>(0, doc_.lineCount() - pageHeight_));
    topLine_ = std::clamp(topLine_ + pageHeight_, Line(0), maxTop);
}

void Viewport::keepInView(Line line) {
    if (line < topLine_) topLine_ = line;
    else if (line > bottomLine()) topLine_ = line - (pageHeight_ - 1);
}

int64_t Viewport::distanceIntoView(Line line) const {
    if (line > bottomLine()) return bottomLine() - line;
    if (line < topLine_) return topLine_ - line;
    return 0;
}

}  // namespace vemra::editor
