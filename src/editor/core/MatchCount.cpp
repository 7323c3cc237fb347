// The walk behind "N из M": a few lines at a time, the clock looked at only between batches.
#include "editor/core/MatchCount.h"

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

bool MatchCount::advance(const LineSource& lines, const TextSearch& search,
                         std::chrono::steady_clock::time_point deadline) {
    if (!search.active()) {
        done_ = true;
        return true;
    }
    while (!done_) {
        for (int64_t n = 0; n < kLinesPerLook && next_ < lines.endLine(); ++n, ++next_) {
            line_.clear();
            search.allIn(lines.lineText(next_), line_);
            for (const LineMatch& m : line_) {
                ++total_;
                if (current_ && current_->line == next_ && current_->begin == m.begin) index_ = total_;
                if (ranges_.size() < kMaxRanges) ranges_.push_back({next_, m.begin, m.end});
            }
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
