// Fold commands and the way folds follow edits of the text.
#include "editor/core/Folding.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vemra::editor {

void Folding::reset() {
    regions_.reset();
    state_.clear();
}

void Folding::fold(const FoldRegion& region) { state_.add({region.start, region.hiddenEnd(), region.end}); }

void Folding::linesReplaced(const LineShift& shift) {
    regions_.linesReplaced(shift.first, shift.removed, shift.inserted);
    if (state_.empty()) return;
    const int64_t delta = shift.inserted - shift.removed;
    const Line first = shift.first;
    const Line last = first + (shift.removed - 1);  // the last line replaced (before `first` when none was)
    const std::vector<Fold>& folds = state_.folds();
    // Built only once a fold changes: most keystrokes change none, and a
    // file folded all over holds thousands.
    std::optional<std::vector<Fold>> next;
    for (size_t i = 0; i < folds.size(); ++i) {
        Fold f = folds[i];
        bool check = false;
        if (first > f.end || (delta == 0 && (shift.removed == 0 ? first <= f.start : last < f.start))) {
            // Below it, or above it without moving it: nothing to do.
            if (next) next->push_back(f);
            continue;
        }
        if (shift.removed == 0 ? first <= f.start : last < f.start) {
            // Above the fold: it moves with its lines.
            f.start += delta;
            f.hiddenEnd += delta;
            f.end += delta;
        } else if (first == f.start && shift.removed == 1 && shift.inserted == 1) {
            check = true;  // its first line was edited
        } else if (first > f.start && (shift.removed == 0 ? first <= f.end : last < f.end)) {
            f.hiddenEnd += delta;  // inside: the block grows or shrinks
            f.end += delta;
            check = true;
        } else {
            f.hiddenEnd = f.start;  // its end or an edge was touched: it goes
        }
        // A fold stays only if the text still has its block, from the same
        // line to the same (moved) end.
        if (check && f.hiddenEnd > f.start) {
            const auto region = regions_.find(f.start, f.end);
            f.hiddenEnd = region && region->foldable() ? region->hiddenEnd() : f.start;
        }
        if (!next) next.emplace(folds.begin(), folds.begin() + static_cast<std::ptrdiff_t>(i));
        // Shifting keeps the order: folds below the change stay below those above it.
        if (f.hiddenEnd > f.start) next->push_back(f);
    }
    if (next) state_.set(std::move(*next));
}

void Folding::foldLevel(int level) {
    if (level <= 0) {
        state_.clear();
        return;
    }
    std::vector<Fold> folds;
    Line lastStart(-1);
    for (const FoldRegion& r : regions_.all()) {
        if (r.depth < level) continue;
        // Of the regions starting on one line the outermost (first) is folded.
        if (r.start == lastStart) continue;
        lastStart = r.start;
        folds.push_back({r.start, r.hiddenEnd(), r.end});
    }
    state_.set(std::move(folds));
}

std::optional<Line> Folding::foldAround(Line line) {
    for (const FoldRegion& r : regions_.around(line)) {
        const Fold* f = state_.at(r.start);
        if (f && f->end == r.end) continue;  // folded already: the next one out
        fold(r);
        return r.start;
    }
    return std::nullopt;
}

bool Folding::unfoldAround(Line line) {
    if (state_.removeAt(line)) return true;
    const Fold* hiding = state_.innermostHiding(line);
    return hiding && state_.removeAt(hiding->start);
}

bool Folding::toggleAt(Line line) {
    if (state_.removeAt(line)) return true;
    const auto region = regions_.startingAt(line);
    if (!region) return false;
    fold(*region);
    return true;
}

void Folding::reveal(Line line) {
    // The quick test first: this runs after every action. Each pass opens one
    // fold; an outer one may still hide the line.
    while (state_.hidden(line)) {
        const Fold* hiding = state_.innermostHiding(line);
        if (!hiding) return;  // cannot happen: hidden lines come from folds
        state_.removeAt(hiding->start);
    }
}

}  // namespace vemra::editor
