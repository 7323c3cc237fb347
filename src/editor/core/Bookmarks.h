// The ten numbered bookmarks of the editor: each on a line, following its line through edits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "editor/core/Document.h"
#include "editor/core/KeptBookmarks.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// Bookmark N marks one line, or none. Several bookmarks may share a line.
// Edits move a bookmark with its line's text: lines inserted or deleted above
// shift it, a line break typed at the very start of its line carries it down
// with the text, and joining its line to the one above carries it up. A
// bookmark whose line is deleted goes, and a whole new text (a file loaded)
// removes them all. Every bookmark is always on a line of the document.
//
// Registers itself with the document it is bound to; the document must outlive it.
class Bookmarks : private LineChangeListener {
public:
    static constexpr int kCount = kBookmarkCount;
    using Marks = KeptBookmarks::Lines;

    explicit Bookmarks(Document& doc);
    ~Bookmarks() override;
    Bookmarks(const Bookmarks&) = delete;
    Bookmarks& operator=(const Bookmarks&) = delete;

    std::optional<Line> line(int number) const;
    // Puts bookmark `number` on `line`, moving it from where it was; when it
    // is on `line` already it goes instead. Numbers outside 0..9 and lines
    // outside the text are ignored.
    void toggle(int number, Line line);
    void clear();
    // Every bookmark's line, as undo steps keep them.
    KeptBookmarks kept() const { return KeptBookmarks(lines_); }
    // Puts each bookmark that `kept` has back on its line (after undo or
    // redo made that line's text come back); bookmarks `kept` lacks stay
    // where they are, so one set since is not lost.
    void restore(const KeptBookmarks& kept);
    // The lowest number marking `line`, which the gutter shows.
    std::optional<int> shownOn(Line line) const;

    // Throws std::logic_error when a bookmark is on no line of the document.
    void checkInvariants() const;

private:
    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;
    static std::optional<Line> follow(Line marked, Line first, int64_t removed, int64_t inserted);

    Document& doc_;
    Marks lines_{};
    uint64_t seenResets_ = 0;
};

}  // namespace vemra::editor
