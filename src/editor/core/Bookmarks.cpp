// Bookmarks: setting, removing and following their lines through the document's changes.
#include "editor/core/Bookmarks.h"

#include <stdexcept>
#include <string>

namespace vemra::editor {

Bookmarks::Bookmarks(Document& doc) : doc_(doc), seenResets_(doc.resetCount()) { doc_.addListener(this); }

Bookmarks::~Bookmarks() { doc_.removeListener(this); }

std::optional<Line> Bookmarks::line(int number) const {
    if (number < 0 || number >= kCount) return std::nullopt;
    return lines_[static_cast<size_t>(number)];
}

void Bookmarks::toggle(int number, Line line) {
    if (number < 0 || number >= kCount || !doc_.hasLine(line)) return;
    auto& marked = lines_[static_cast<size_t>(number)];
    if (marked == line) marked.reset();
    else marked = line;
}

void Bookmarks::clear() { lines_.fill(std::nullopt); }

void Bookmarks::restore(const KeptBookmarks& kept) {
    for (size_t n = 0; n < lines_.size(); ++n)
        if (const auto line = kept.line(n); line && doc_.hasLine(*line)) lines_[n] = line;
}

std::optional<int> Bookmarks::shownOn(Line line) const {
    for (int n = 0; n < kCount; ++n)
        if (lines_[static_cast<size_t>(n)] == line) return n;
    return std::nullopt;
}

void Bookmarks::linesReplaced(Line first, int64_t removed, int64_t inserted) {
    if (doc_.resetCount() != seenResets_) {
        seenResets_ = doc_.resetCount();
        clear();
        return;
    }
    for (auto& marked : lines_)
        if (marked) marked = follow(*marked, first, removed, inserted);
}

// The document tells only which lines were replaced by how many; where the
// marked text went follows from the shape of the change.
std::optional<Line> Bookmarks::follow(Line marked, Line first, int64_t removed, int64_t inserted) {
    if (marked < first) return marked;
    if (marked >= first + removed) return marked + (inserted - removed);
    if (inserted == 0) return std::nullopt;  // its line was deleted
    // A line break typed at the start of a line comes as a line inserted
    // before it (handled above), so here the first line keeps its start.
    if (marked == first) return first;
    const Line lastNew = first + (inserted - 1);
    // The last replaced line keeps its tail on the last new line (a line
    // joined to the one above); lines between that have no counterpart went.
    if (marked == first + (removed - 1)) return lastNew;
    if (marked < lastNew) return marked;
    return std::nullopt;
}

void Bookmarks::checkInvariants() const {
    for (int n = 0; n < kCount; ++n) {
        const auto& marked = lines_[static_cast<size_t>(n)];
        if (marked && !doc_.hasLine(*marked))
            throw std::logic_error("Bookmarks: bookmark " + std::to_string(n) + " outside the text");
    }
}

}  // namespace vemra::editor
