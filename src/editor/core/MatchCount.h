// Counting a search's matches over the whole text a slice at a time, keeping their places for highlighting.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/core/FoundRanges.h"
#include "editor/core/LineSource.h"
#include "editor/core/TextSearch.h"

namespace vemra::editor {

// Walks the text from its first line, so that the match the pupil is on gets
// its number ("3 из 17") as soon as the walk has passed it. The places of the
// first kMaxRanges matches are kept; past them only the count grows, so a
// text of millions of matches costs no more memory than that.
class MatchCount {
public:
    static constexpr size_t kMaxRanges = 100'000;

    // Starts over; `current` is the match selected now, if any.
    void start(std::optional<FoundRange> current);
    // Searches lines until `deadline` has passed (checked between lines) or
    // the text has ended. Returns whether the whole text is counted.
    bool advance(const LineSource& lines, const TextSearch& search, std::chrono::steady_clock::time_point deadline);
    // Counts the whole text at once.
    void countAll(const LineSource& lines, const TextSearch& search);

    bool done() const { return done_; }
    int64_t total() const { return total_; }
    // The current match's number from 1; 0 while the walk has not reached it, or without one.
    int64_t index() const { return index_; }
    const FoundRanges& ranges() const { return ranges_; }

private:
    std::optional<FoundRange> current_;
    Line next_;
    int64_t total_ = 0;
    int64_t index_ = 0;
    bool done_ = false;
    FoundRanges ranges_;
    std::vector<LineMatch> line_;  // reused for each line's matches
};

}  // namespace vemra::editor
