// Looking for the nearest match from a place a slice at a time, so that a long text never holds up a key.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "editor/core/LineSource.h"
#include "editor/core/TextSearch.h"

namespace vemra::editor {

// The walk behind TextSearch::next, able to stop between lines and go on
// later: the starting line from the place, the lines after it (before it,
// going backward), round the text's end, and last the starting line again
// for the part not yet searched. A walk over lines that changed in number
// since it started ends with nothing found.
class MatchSeek {
public:
    void start(const LineSource& lines, Position from, bool forward);
    // Searches until a match is found, the whole text is searched, `deadline`
    // has passed (looked at between batches of lines) or `lineLimit` lines
    // more are searched. Returns whether the walk is over.
    bool advance(const LineSource& lines, const TextSearch& search, std::chrono::steady_clock::time_point deadline,
                 int64_t lineLimit = std::numeric_limits<int64_t>::max());

    bool done() const { return done_; }
    // The match, once the walk is over; none when the text has none.
    const std::optional<DocumentMatch>& found() const { return found_; }

private:
    Position from_;
    bool forward_ = true;
    int64_t count_ = 0;  // the lines the walk started over
    int64_t step_ = 0;   // lines searched so far; the walk ends past count_
    bool done_ = true;
    std::optional<DocumentMatch> found_;
};

}  // namespace vemra::editor
