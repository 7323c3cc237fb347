// Folded blocks and shown rows: the union of the hidden ranges, searched by binary search.
#include "editor/core/FoldState.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vemra::editor {
namespace {

// Keeps the folds sorted by start and maps lines to rows through spans, the merged runs of hidden
// lines. Changing the folds only marks the spans stale; the next mapping that needs them rebuilds
// them in one pass, and lookups then search them by halves. The searches rely on the order of the
// folds, which add keeps and set takes over from its caller unchecked.
template <class Folds>
auto byStart(Folds& folds, Line start) {
    return std::lower_bound(folds.begin(), folds.end(), start, [](const Fold& f, Line l) { return f.start < l; });
}

}  // namespace

void FoldState::add(const Fold& fold) {
    const auto it = byStart(folds_, fold.start);
    if (it != folds_.end() && it->start == fold.start) *it = fold;
    else folds_.insert(it, fold);
    spansStale_ = true;
}

bool FoldState::removeAt(Line start) {
    const auto it = byStart(folds_, start);
    if (it == folds_.end() || it->start != start) return false;
    folds_.erase(it);
    spansStale_ = true;
    return true;
}

void FoldState::clear() {
    folds_.clear();
    spansStale_ = true;
}

void FoldState::set(std::vector<Fold> folds) {
    folds_ = std::move(folds);
    spansStale_ = true;
}

// The pointer goes into folds_, so it holds only until the folds next change.
const Fold* FoldState::at(Line start) const {
    const auto it = byStart(folds_, start);
    return it != folds_.end() && it->start == start ? &*it : nullptr;
}

const Fold* FoldState::innermostHiding(Line line) const {
    // Walks backwards because the fold with the latest start wins, also where folds merely
    // overlap.
    for (size_t i = folds_.size(); i-- > 0;)
        if (folds_[i].start < line && line <= folds_[i].hiddenEnd) return &folds_[i];
    return nullptr;
}

// Folds 2 (hiding to 5), 4 (to 8) and 10 (to 12) give the spans 3..8 with 0 hidden before and
// 11..12 with 6.
const std::vector<FoldState::Span>& FoldState::spans() const {
    if (!spansStale_) return spans_;
    spansStale_ = false;
    spans_.clear();
    int64_t hidden = 0;
    for (const Fold& f : folds_) {
        const Line first = f.start + 1;
        if (f.hiddenEnd < first) continue;
        // Touching runs merge too: a fold starting on the last hidden line has its own start
        // hidden, and shownLine needs the line before each span to be shown.
        if (!spans_.empty() && first <= spans_.back().last + 1) {
            if (f.hiddenEnd > spans_.back().last) {
                hidden += f.hiddenEnd - spans_.back().last;
                spans_.back().last = f.hiddenEnd;
            }
            continue;
        }
        spans_.push_back({first, f.hiddenEnd, hidden});
        hidden += f.hiddenEnd - first + 1;
    }
    return spans_;
}

int64_t FoldState::hiddenBefore(Line line) const {
    if (folds_.empty()) return 0;
    const auto& s = spans();
    // The last span starting before `line`.
    auto it = std::upper_bound(s.begin(), s.end(), line, [](Line l, const Span& sp) { return l <= sp.first; });
    if (it == s.begin()) return 0;
    --it;
    return it->hiddenBefore + (std::min(line - 1, it->last) - it->first + 1);
}

const FoldState::Span* FoldState::spanHolding(Line line) const {
    if (folds_.empty()) return nullptr;
    const auto& s = spans();
    auto it = std::upper_bound(s.begin(), s.end(), line, [](Line l, const Span& sp) { return l < sp.first; });
    if (it == s.begin()) return nullptr;
    --it;
    return line <= it->last ? &*it : nullptr;
}

bool FoldState::hidden(Line line) const { return spanHolding(line) != nullptr; }

Line FoldState::shownLine(Line line) const {
    const Span* span = spanHolding(line);
    return span ? span->first - 1 : line;
}

int64_t FoldState::rowOf(Line line) const {
    if (folds_.empty()) return line.value;
    const Line shown = shownLine(line);
    return shown.value - hiddenBefore(shown);
}

Line FoldState::lineAtRow(int64_t row) const {
    if (folds_.empty()) return Line(row);
    const auto& s = spans();
    // The last span whose first hidden line comes after row `row`'s line...
    // i.e. whose row position (first - hiddenBefore) is at or before `row`.
    auto it =
        std::upper_bound(s.begin(), s.end(), row, [](int64_t r, const Span& sp) { return r < sp.first.value - sp.hiddenBefore; });
    if (it == s.begin()) return Line(row);
    --it;
    return Line(row + it->hiddenBefore + (it->last - it->first + 1));
}

void FoldState::checkInvariants(int64_t lineCount) const {
    auto fail = [](const std::string& what) { throw std::logic_error("FoldState: " + what); };
    for (size_t i = 0; i < folds_.size(); ++i) {
        const Fold& f = folds_[i];
        // The strict comparison also rejects two folds with the same start.
        if (i > 0 && !(folds_[i - 1].start < f.start)) fail("folds not sorted by start");
        if (f.start < Line(0) || f.end.value >= lineCount) fail("fold outside the text");
        if (f.hiddenEnd <= f.start || f.hiddenEnd > f.end) fail("fold hides no lines or past its end");
    }
}

}  // namespace vemra::editor
