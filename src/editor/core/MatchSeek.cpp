// The walk to the nearest match: one line at a time, the clock looked at only between batches.
#include "editor/core/MatchSeek.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {

namespace {

// Lines searched between two looks at the clock: reading it costs more than a short line.
constexpr int64_t kLinesPerLook = 64;

}  // namespace

void MatchSeek::start(const LineSource& lines, Position from, bool forward) {
    count_ = lines.lineCount();
    forward_ = forward;
    step_ = 0;
    found_.reset();
    done_ = count_ == 0;
    if (done_) return;
    const Line first = std::clamp(from.line, Line(0), Line(count_ - 1));
    // A place past either end: its whole nearest line is searched first.
    if (first != from.line) from = {first, forward ? Byte(0) : utf8::endOf(lines.lineText(first)) + 1};
    from_ = from;
}

bool MatchSeek::advance(const LineSource& lines, const TextSearch& search, std::chrono::steady_clock::time_point deadline,
                        int64_t lineLimit) {
    if (done_) return true;
    if (!search.active() || lines.lineCount() != count_) {
        done_ = true;
        return true;
    }
    const int64_t start = from_.line.value;
    for (int64_t searched = 0; step_ <= count_; ++step_, ++searched) {
        if (searched == lineLimit) return false;
        if (searched > 0 && searched % kLinesPerLook == 0 && std::chrono::steady_clock::now() >= deadline) return false;
        const int64_t index = forward_ ? (start + step_) % count_ : ((start - step_) % count_ + count_) % count_;
        const Line line(index);
        const std::string_view text = lines.lineText(line);
        const bool wrapped = forward_ ? index < start || step_ == count_ : index > start || step_ == count_;
        std::optional<LineMatch> m;
        if (step_ == 0) {
            m = forward_ ? search.firstIn(text, from_.byte) : search.lastIn(text, from_.byte);
        } else {
            m = forward_ ? search.firstIn(text, Byte(0)) : search.lastIn(text, utf8::endOf(text) + 1);
            // Back on the starting line: only the side not searched at first.
            if (step_ == count_ && m && (forward_ ? m->begin >= from_.byte : m->begin < from_.byte)) m.reset();
        }
        if (m) {
            found_ = DocumentMatch{line, *m, wrapped};
            done_ = true;
            return true;
        }
    }
    done_ = true;
    return true;
}

}  // namespace vemra::editor
