// The walk behind "N из M": a few lines at a time, the clock looked at only between batches.
#include "editor/core/MatchCount.h"

#include <algorithm>
#include <limits>

namespace vemra::editor {

namespace {

// Lines searched between two looks at the clock: reading it costs more than a short line.
constexpr int64_t kLinesPerLook = 64;

}  // namespace

void MatchCount::start(std::optional<FoundRange> current) {
    current_ = current;
    next_ = Line(0);
    total_ = 0;
    index_ = 0;
    done_ = false;
    ranges_.clear();
}

bool MatchCount::advance(const LineSource& lines, const TextSearch& search, std::chrono::steady_clock::time_point deadline) {
    if (!search.active()) {
        done_ = true;
        return true;
    }
    while (!done_) {
        for (int64_t n = 0; n < kLinesPerLook && next_ < lines.endLine(); ++n, ++next_) {
            line_.clear();
            // The current match's line is kept whole, for its number; others only up to the kept places.
            const bool current = current_ && current_->line == next_;
            const size_t keep = current ? std::numeric_limits<size_t>::max() : kMaxRanges - std::min(kMaxRanges, ranges_.size());
            const int64_t found = search.countIn(lines.lineText(next_), line_, keep);
            for (size_t i = 0; i < line_.size(); ++i) {
                const LineMatch& m = line_[i];
                if (current && current_->begin == m.begin) index_ = total_ + static_cast<int64_t>(i) + 1;
                if (ranges_.size() < kMaxRanges) ranges_.push_back({next_, m.begin, m.end});
            }
            total_ += found;
        }
        if (next_ >= lines.endLine()) done_ = true;
        else if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return done_;
}

void MatchCount::countAll(const LineSource& lines, const TextSearch& search) {
    advance(lines, search, std::chrono::steady_clock::time_point::max());
}

}  // namespace vemra::editor
