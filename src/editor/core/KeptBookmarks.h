// The bookmarks' lines as an undo step keeps them: one pointer, null while no bookmark is set.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "editor/core/Types.h"

namespace vemra::editor {

// How many numbered bookmarks the editor has.
inline constexpr int kBookmarkCount = 10;

// Bookmark N's line, or none, for every N. Each undo step keeps two of these
// (before it and after it) and most texts have no bookmark at all, so the
// lines sit behind a pointer that stays null while none is set: ten lines of
// "none" held inline made every step of typing three times its size without
// them (464 bytes against 144), and a long run of typing paid for filling
// that memory.
class KeptBookmarks {
public:
    using Lines = std::array<std::optional<Line>, kBookmarkCount>;

    KeptBookmarks() = default;
    // Keeps nothing when no line is set.
    explicit KeptBookmarks(const Lines& lines);
    KeptBookmarks(const KeptBookmarks& other);
    KeptBookmarks& operator=(const KeptBookmarks& other);
    KeptBookmarks(KeptBookmarks&&) noexcept = default;
    KeptBookmarks& operator=(KeptBookmarks&&) noexcept = default;
    ~KeptBookmarks() = default;

    // Bookmark `number`'s line as kept; none when it was not set.
    std::optional<Line> line(size_t number) const { return lines_ ? (*lines_)[number] : std::nullopt; }
    bool operator==(const KeptBookmarks& other) const;

private:
    std::unique_ptr<const Lines> lines_;
};

}  // namespace vemra::editor
