// Lazy fold regions: scan on demand, keep checkpoints, rescan from the checkpoint before an edit.
#include "editor/core/FoldRegions.h"

#include <algorithm>

namespace vemra::editor {

FoldRegions::FoldRegions(const LineSource& source) : source_(source), lines_(source.lineCount()) {}

void FoldRegions::reset() {
    entries_.clear();
    openAfter_.clear();
    endsOn_.clear();
    checkpoints_.clear();
    state_ = {};
    scanned_ = 0;
    lines_ = source_.lineCount();
    closedLine_ = Line(-1);
    closedOnLine_.clear();
    keptUpTo_ = 0;
}

// Only where the change starts matters: everything scanned from there on is thrown away.
void FoldRegions::linesReplaced(Line first, int64_t, int64_t) {
    lines_ = source_.lineCount();
    if (first.value >= scanned_) return;  // nothing scanned there yet
    const size_t c = static_cast<size_t>(std::max<int64_t>(0, first.value) / kCheckpoint);
    const int64_t from = static_cast<int64_t>(c) * kCheckpoint;
    state_ = checkpoints_[c];
    checkpoints_.resize(c + 1);
    // Entries are kept in the order they were opened, so by the line that opened them.
    const auto firstDropped =
        std::lower_bound(entries_.begin(), entries_.end(), from, [](const Entry& e, int64_t l) { return e.openedAt < l; });
    entries_.erase(firstDropped, entries_.end());
    // The regions open at the checkpoint close (or not) somewhere in the part thrown away.
    auto reopen = [this](int32_t id) {
        Entry& e = entries_[static_cast<size_t>(id)];
        e.state = Entry::State::Open;
        e.region.end = Line(-1);
        e.region.keepsLastLine = false;
    };
    for (const auto& o : state_.code) reopen(o.region);
    for (const auto& o : state_.directives) reopen(o.region);
    if (state_.comment >= 0) reopen(state_.comment);
    openAfter_.resize(static_cast<size_t>(from));
    endsOn_.resize(static_cast<size_t>(from));
    scanned_ = from;
    closedLine_ = Line(-1);
    closedOnLine_.clear();
    keptUpTo_ = 0;
}

// --- The scanner's sink ------------------------------------------------------------------

int32_t FoldRegions::open(Line start, uint8_t depth) {
    // Regions stay sorted by start even when a type's body is recognised a
    // few tokens after its keyword, past a region opened in between.
    if (!entries_.empty()) start = std::max(start, entries_.back().region.start);
    // Only the regions closed since the last open on this line: marking all
    // of them at every open made a line of thousands of blocks quadratic.
    if (start == closedLine_) {
        for (size_t i = keptUpTo_; i < closedOnLine_.size(); ++i)
            entries_[static_cast<size_t>(closedOnLine_[i])].region.keepsLastLine = true;
        keptUpTo_ = closedOnLine_.size();
    }
    Entry e;
    e.openedAt = scanned_;
    e.region.start = start;
    e.region.end = Line(-1);
    e.region.depth = depth;
    entries_.push_back(e);
    return static_cast<int32_t>(entries_.size() - 1);
}

void FoldRegions::close(int32_t id, Line end) {
    Entry& e = entries_[static_cast<size_t>(id)];
    e.region.end = end;
    e.state = end > e.region.start ? Entry::State::Closed : Entry::State::Dropped;
    if (closedLine_ != end) {
        closedLine_ = end;
        closedOnLine_.clear();
        keptUpTo_ = 0;
    }
    closedOnLine_.push_back(id);
}

// The entry stays in place because ids are indexes into entries_; erasing it would shift the later
// ones.
void FoldRegions::drop(int32_t id) { entries_[static_cast<size_t>(id)].state = Entry::State::Dropped; }

// --- Scanning -------------------------------------------------------------------------------

void FoldRegions::scanLine() {
    const Line line(scanned_);
    // Saved before the line is scanned, so it holds the state at the line's start. The size test
    // avoids a second copy when a rescan begins at a kept checkpoint.
    if (scanned_ % kCheckpoint == 0 && static_cast<int64_t>(checkpoints_.size()) == scanned_ / kCheckpoint)
        checkpoints_.push_back(state_);
    const std::string_view text = source_.lineText(line);
    FoldScanner::scanLine(state_, *this, line, text, runs_);
    // Capped at 65535 to fit 16 bits; markOf only asks whether it is above zero.
    openAfter_.push_back(static_cast<uint16_t>(std::min<int64_t>(0xffff, state_.openCount())));
    bool ends = false;
    if (closedLine_ == line)
        for (const int32_t id : closedOnLine_) ends = ends || usable(entries_[static_cast<size_t>(id)]);
    endsOn_.push_back(ends ? 1 : 0);
    ++scanned_;
}

void FoldRegions::scanTo(Line line) {
    // In an empty text the target is -1 and nothing is scanned.
    const int64_t target = std::min(line.value, lines_ - 1);
    while (scanned_ <= target) scanLine();
}

// Takes an index, not a reference, because scanning can append to entries_ and move its elements.
// A region without an end costs a scan to the end of the text.
void FoldRegions::resolve(size_t index) {
    while (entries_[index].state == Entry::State::Open && scanned_ < lines_) scanLine();
}

// --- Questions ----------------------------------------------------------------------------------

FoldRegions::Mark FoldRegions::markOf(Line line) {
    Mark m;
    if (!inText(line)) return m;
    scanTo(line);
    const auto i =
        std::lower_bound(entries_.begin(), entries_.end(), line, [](const Entry& e, Line l) { return e.region.start < l; });
    for (auto it = i; it != entries_.end() && it->region.start == line; ++it)
        if (it->state == Entry::State::Open || usable(*it)) m.starts = true;
    m.inside = line.value > 0 && openAfter_[static_cast<size_t>(line.value - 1)] > 0;
    m.ends = endsOn_[static_cast<size_t>(line.value)] != 0;
    m.continues = openAfter_[static_cast<size_t>(line.value)] > 0;
    return m;
}

std::optional<FoldRegion> FoldRegions::firstStartingAt(Line start, std::optional<Line> end) {
    if (!inText(start)) return std::nullopt;
    scanTo(start);
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), start, [](const Entry& e, Line l) { return e.region.start < l; });
    for (size_t i = static_cast<size_t>(it - entries_.begin()); i < entries_.size() && entries_[i].region.start == start; ++i) {
        resolve(i);
        if (usable(entries_[i]) && (!end || entries_[i].region.end == *end)) return entries_[i].region;
    }
    return std::nullopt;
}

std::optional<FoldRegion> FoldRegions::startingAt(Line line) { return firstStartingAt(line, std::nullopt); }

std::optional<FoldRegion> FoldRegions::find(Line start, Line end) { return firstStartingAt(start, end); }

std::vector<FoldRegion> FoldRegions::around(Line line) {
    std::vector<FoldRegion> out;
    if (!inText(line)) return out;
    scanTo(line);
    const auto it =
        std::upper_bound(entries_.begin(), entries_.end(), line, [](Line l, const Entry& e) { return l < e.region.start; });
    for (size_t i = static_cast<size_t>(it - entries_.begin()); i-- > 0;) {
        if (entries_[i].state == Entry::State::Dropped) continue;
        resolve(i);
        const Entry& e = entries_[i];
        if (!usable(e) || e.region.end < line) continue;
        out.push_back(e.region);
        if (e.region.depth == 1) break;  // nothing holds an outermost region
    }
    return out;
}

std::vector<FoldRegion> FoldRegions::all() {
    scanTo(Line(lines_ - 1));
    std::vector<FoldRegion> out;
    for (const Entry& e : entries_)
        if (usable(e)) out.push_back(e.region);
    return out;
}

}  // namespace vemra::editor
