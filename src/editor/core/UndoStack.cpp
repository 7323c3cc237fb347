// Grouping of edits into undo steps, and the merging of neighbouring edits so a typed word costs one record.
#include "editor/core/UndoStack.h"

#include <stdexcept>
#include <utility>

namespace vemra::editor {
namespace {

// Merged records stay small, so that prepending the text of one more
// Backspace never copies much: a long run simply starts a new record.
constexpr size_t kMaxMergedBytes = 4096;

bool withinOneLine(const Edit& e) {
    return e.removed.find('\n') == std::string::npos && e.inserted.find('\n') == std::string::npos;
}

// An edit from a line start to a line start with whole lines of text touches
// only whole lines; any other edit also touches the lines at both of its ends.
// Merging must not cross between the two, or the saved change states would
// no longer fit the lines the merged edit touches.
bool wholeLines(Position at, std::string_view removed, std::string_view inserted) {
    return at.byte == Byte(0) && endAfter(at, removed).byte == Byte(0) && (inserted.empty() || inserted.back() == '\n');
}

}  // namespace

Position endAfter(Position at, std::string_view text) {
    const size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) return {at.line, at.byte + static_cast<int64_t>(text.size())};
    int64_t breaks = 0;
    for (char c : text) breaks += c == '\n';
    return {at.line + breaks, Byte(static_cast<int64_t>(text.size() - lastBreak - 1))};
}

void UndoStack::begin(EditKind kind, const SelectionState& now) {
    if (depth_++ > 0) return;
    kind_ = kind;
    before_ = now;
    recorded_ = false;
    continuing_ = grouping_ && runOpen_ && mergeable(kind) && !undo_.empty() && undo_.back().kind == kind && redo_.empty();
}

void UndoStack::end(const SelectionState& now) {
    if (depth_ == 0) throw std::logic_error("UndoStack::end without begin");
    if (--depth_ > 0) return;
    if (!recorded_) return;
    undo_.back().after = now;
    runOpen_ = mergeable(kind_);
}

void UndoStack::record(Edit edit) {
    if (depth_ == 0) throw std::logic_error("UndoStack::record outside a step");
    redo_.clear();
    if (!continuing_ && !recorded_) undo_.push_back({kind_, before_, before_, {}});
    recorded_ = true;
    if (!mergeIntoLast(edit, kind_)) undo_.back().edits.push_back(std::move(edit));
}

void UndoStack::attach(Edit edit, const SelectionState& now) {
    if (depth_ > 0) {
        record(std::move(edit));
        return;
    }
    if (undo_.empty() || !redo_.empty()) {
        redo_.clear();
        undo_.push_back({EditKind::Other, now, now, {}});
        runOpen_ = false;
    }
    undo_.back().edits.push_back(std::move(edit));
}

bool UndoStack::mergeIntoLast(Edit& edit, EditKind kind) {
    if (!mergeable(kind) || undo_.back().edits.empty()) return false;
    Edit& last = undo_.back().edits.back();
    if (last.wholeText || edit.wholeText) return false;
    if (last.saveGeneration != edit.saveGeneration || !withinOneLine(edit)) return false;
    if (wholeLines(last.at, last.removed, last.inserted)) return false;
    // The merged record keeps the change states of `last`: the new edit lies
    // within the lines `last` produced, so `last` still knows what they were.
    switch (kind) {
    case EditKind::Typing:
        if (!last.removed.empty() || !edit.removed.empty() || last.inserted.size() >= kMaxMergedBytes) return false;
        if (endAfter(last.at, last.inserted) != edit.at) return false;
        last.inserted += edit.inserted;
        return true;
    case EditKind::DeleteBackward:
        if (!last.inserted.empty() || !edit.inserted.empty() || last.removed.size() >= kMaxMergedBytes) return false;
        if (endAfter(edit.at, edit.removed) != last.at) return false;
        if (wholeLines(edit.at, edit.removed + last.removed, "")) return false;
        last.at = edit.at;
        last.removed.insert(0, edit.removed);
        return true;
    case EditKind::DeleteForward:
        if (!last.inserted.empty() || !edit.inserted.empty() || last.removed.size() >= kMaxMergedBytes) return false;
        if (edit.at != last.at) return false;
        last.removed += edit.removed;
        return true;
    default: return false;
    }
}

UndoStep UndoStack::takeUndo() {
    if (!canUndo()) throw std::logic_error("UndoStack::takeUndo on an empty history");
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    runOpen_ = false;
    return step;
}

void UndoStack::pushRedo(UndoStep step) { redo_.push_back(std::move(step)); }

UndoStep UndoStack::takeRedo() {
    if (!canRedo()) throw std::logic_error("UndoStack::takeRedo on an empty history");
    UndoStep step = std::move(redo_.back());
    redo_.pop_back();
    return step;
}

void UndoStack::pushUndo(UndoStep step) {
    undo_.push_back(std::move(step));
    runOpen_ = false;
}

void UndoStack::clear() {
    undo_.clear();
    redo_.clear();
    runOpen_ = false;
    // A step still open has lost what it recorded: its next edit starts a new one.
    continuing_ = false;
    recorded_ = false;
}

}  // namespace vemra::editor
