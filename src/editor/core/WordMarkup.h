// The marked word: every occurrence of one word, shown with a background colour until cleared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/Types.h"

namespace vemra::editor {

// Holds the word, not its places: occurrences are found when a line is drawn,
// so the marking follows every edit (a new occurrence typed is marked at once,
// one changed stops being marked) and costs only the lines in view, however
// long the text. Whole words only, letters compared without regard to case, as
// Pascal compares identifiers.
class WordMarkup {
public:
    struct Range {
        Byte from;
        Byte to;
        bool operator==(const Range&) const = default;
    };

    bool active() const { return !word_.empty(); }
    const std::string& word() const { return word_; }
    // Marks the identifier around `caret` in `line` (letters of any script,
    // digits, underscore); nothing when the caret touches no such word.
    void markAt(std::string_view line, Byte caret);
    void clear() { word_.clear(); }

    // The occurrences in `line` that overlap the bytes [from, to): the part
    // of a long line that is drawn. Work is bounded by that part and the word.
    std::vector<Range> matchesIn(std::string_view line, Byte from, Byte to) const;
    std::vector<Range> matchesIn(std::string_view line) const {
        return matchesIn(line, Byte(0), Byte(static_cast<int64_t>(line.size())));
    }

private:
    std::string word_;
};

}  // namespace vemra::editor
