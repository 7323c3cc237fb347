// The lazy, incremental line-state keeper of the Pascal highlighter.
#include "editor/core/Highlighter.h"

#include <algorithm>
#include <string>

#include "editor/pascal/PascalLexer.h"
#include "system/Error.h"

namespace vemra::editor {

Highlighter::Highlighter(const LineSource& source) : source_(source) { reset(); }

void Highlighter::reset() {
    lines_ = std::max<int64_t>(source_.lineCount(), 0);
    starts_.assign(1, PascalState{});
    valid_ = 1;
    chains_.clear();
}

void Highlighter::commit(int64_t n, const PascalState& end) {
    if (!chains_.empty() && chains_.front().begin == n) {
        if (starts_[n] == end) {
            // Converged: the kept stretch is current again.
            valid_ = chains_.front().end;
            chains_.erase(chains_.begin());
            return;
        }
        // The chain still holds from the next entry on; it is checked there.
        if (++chains_.front().begin == chains_.front().end) chains_.erase(chains_.begin());
    }
    if (n == static_cast<int64_t>(starts_.size())) starts_.push_back(end);
    else starts_[n] = end;
    valid_ = n + 1;
}

void Highlighter::advanceTo(int64_t target) {
    while (valid_ <= target) {
        const int64_t i = valid_ - 1;
        const PascalState end = PascalLexer::lexLine(source_.lineText(Line(i)), starts_[i], scratch_);
        ++linesLexed_;
        commit(i + 1, end);
    }
}

void Highlighter::runs(Line line, std::vector<StyleRun>& out) {
    const int64_t l = line.value;
    if (l < 0 || l >= lineCount()) throw IndexError("Line index out of bounds (" + std::to_string(l) + ")");
    advanceTo(l);
    const PascalState end = PascalLexer::lexLine(source_.lineText(line), starts_[l], out);
    ++linesLexed_;
    // Drawing goes down the screen: keep what this line tells about the next.
    if (valid_ == l + 1) commit(l + 1, end);
}

void Highlighter::runs(Line line, std::vector<StyleRun>& out, Byte from, Byte to) {
    const int64_t l = line.value;
    if (l < 0 || l >= lineCount()) throw IndexError("Line index out of bounds (" + std::to_string(l) + ")");
    advanceTo(l);
    // The end state is worth the rest of the line only when it is the next
    // line's start state and not yet known.
    const bool keepEnd = valid_ == l + 1 && l + 1 < lineCount();
    const PascalState end =
        PascalLexer::lexLine(source_.lineText(line), starts_[l], out, PascalLexer::Window{from.value, to.value, !keepEnd});
    ++linesLexed_;
    if (keepEnd) commit(l + 1, end);
}

std::vector<StyleRun> Highlighter::runs(Line line) {
    std::vector<StyleRun> out;
    runs(line, out);
    return out;
}

PascalState Highlighter::startState(Line line) {
    const int64_t l = line.value;
    if (l < 0 || l > lineCount()) throw IndexError("Line index out of bounds (" + std::to_string(l) + ")");
    advanceTo(l);
    return starts_[l];
}

void Highlighter::lexAll() { advanceTo(lineCount()); }

void Highlighter::linesReplaced(Line firstLine, int64_t removed, int64_t inserted) {
    const int64_t first = firstLine.value;
    const int64_t old = lineCount();
    if (first < 0 || removed < 0 || inserted < 0 || first + removed > old || old - removed + inserted != source_.lineCount()) {
        reset();  // a notification that does not fit what we know: start over rather than guess
        return;
    }
    if (removed == 0 && inserted == 0) return;
    if (removed == old) {
        reset();  // a whole new text (a file loaded): no state of the old one applies
        return;
    }
    const int64_t delta = inserted - removed;

    // In old numbering: entries up to `first` stay as they are (line `first`
    // starts where it did, the lines before it being unchanged); entries from
    // `kept` on describe unchanged lines and move by delta; the ones between
    // are lost. A pure insertion keeps entry `first` twice: in place, and as
    // the start of the old line `first`, now behind the inserted lines.
    const int64_t kept = first + removed + (inserted == 0 ? 1 : 0);
    lines_ += delta;
    // Entries from `first` on move with their lines (a pure insertion keeps
    // entry `first` for the old line behind it); where none is stored (never
    // lexed that far), there is nothing to move.
    const int64_t stored = static_cast<int64_t>(starts_.size());
    if (first < stored) {
        const auto at = starts_.begin() + (first + 1);
        const PascalState filler = starts_[first];
        if (delta > 0) starts_.insert(at, static_cast<size_t>(delta), filler);
        else if (delta < 0) starts_.erase(at, at + std::min<int64_t>(-delta, stored - (first + 1)));
    }

    std::vector<Chain> before, behind;
    if (valid_ > kept) behind.push_back({kept + delta, valid_ + delta});
    for (const Chain& c : chains_) {
        if (c.begin < first + 1) before.push_back({c.begin, std::min(c.end, first + 1)});
        if (c.end > kept) behind.push_back({std::max(c.begin, kept) + delta, c.end + delta});
    }
    before.insert(before.end(), behind.begin(), behind.end());
    chains_ = std::move(before);
    while (chains_.size() > kMaxChains) {
        const auto shortest = std::min_element(chains_.begin(), chains_.end(),
                                               [](const Chain& a, const Chain& b) { return a.end - a.begin < b.end - b.begin; });
        chains_.erase(shortest);
    }
    valid_ = std::min(valid_, first + 1);
}

}  // namespace vemra::editor
