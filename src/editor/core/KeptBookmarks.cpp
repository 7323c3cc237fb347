// Keeping the bookmarks' lines for an undo step, and copying them with the step's caret and selection.
#include "editor/core/KeptBookmarks.h"

#include <algorithm>

namespace vemra::editor {

KeptBookmarks::KeptBookmarks(const Lines& lines) {
    if (std::any_of(lines.begin(), lines.end(), [](const std::optional<Line>& l) { return l.has_value(); }))
        lines_ = std::make_unique<const Lines>(lines);
}

KeptBookmarks::KeptBookmarks(const KeptBookmarks& other) {
    if (other.lines_) lines_ = std::make_unique<const Lines>(*other.lines_);
}

KeptBookmarks& KeptBookmarks::operator=(const KeptBookmarks& other) {
    if (this != &other) lines_ = other.lines_ ? std::make_unique<const Lines>(*other.lines_) : nullptr;
    return *this;
}

bool KeptBookmarks::operator==(const KeptBookmarks& other) const {
    for (size_t n = 0; n < kBookmarkCount; ++n)
        if (line(n) != other.line(n)) return false;
    return true;
}

}  // namespace vemra::editor
