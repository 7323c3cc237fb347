// The document's lines: the one replacement routine every change goes through, its undo records and notices.
#include "editor/core/Document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "editor/core/Utf8.h"
#include "system/Error.h"
#include "system/LineBreaks.h"

namespace vemra::editor {
namespace {

std::string listIndexMessage(int64_t index) { return "List index (" + std::to_string(index) + ") out of bounds"; }

// The lines as one text, each followed by "\n"; the lines' own room is given back as they are copied.
std::string joined(std::vector<std::string> lines) {
    // One byte more than each line's size covers its break, so the reserve is exact and the loop
    // never reallocates: "ab" and "" need 3 + 1 = 4 bytes.
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 1;
    std::string out;
    out.reserve(total);
    for (auto& l : lines) {
        out += l;
        out += '\n';
        // Assigning a fresh string lets go of the buffer, where clear() would keep its capacity
        // and leave both copies of a large text in memory.
        l = std::string();
    }
    return out;
}

}  // namespace

// Whether the text already ends in a break is noted before the conversion, because withLfLines
// ends the last line itself: "a\r\nb" becomes "a\nb\n" and loses the last byte again, while "a\r"
// stays "a\n". Empty text counts as ended, so nothing is popped from it.
std::string Document::withLfBreaks(std::string_view text) {
    const bool breakAtEnd = text.empty() || text.back() == '\n' || text.back() == '\r';
    std::string out = withLfLines(std::string(text));
    if (!breakAtEnd) out.pop_back();  // the one withLfLines added
    return out;
}

size_t Document::checked(Line line) const {
    checkIndex(line, lineCount());
    return static_cast<size_t>(line.value);
}

// `limit` is exclusive. Reading passes lineCount(), insert passes one more so that the place after
// the last line is accepted too.
void Document::checkIndex(Line line, int64_t limit) const {
    if (line.value < 0 || line.value >= limit) throw IndexError(listIndexMessage(line.value));
}

std::string Document::text() const { return store_.text(); }

TextPieces Document::pieces() const { return store_.pieces(); }

void Document::insert(Line line, std::string_view text) {
    checkIndex(line, lineCount() + 1);
    // The added break makes this an edit of whole lines, which leaves the neighbouring lines and
    // their states alone and is also allowed at end(). "a\nb" becomes two lines, "" one empty
    // line.
    replace({line, Byte(0)}, {line, Byte(0)}, withLfBreaks(text) + '\n');
}

void Document::append(std::string_view text) { insert(Line(lineCount()), text); }

void Document::clear() { reset(TextStore()); }

void Document::markAllSaved() {
    for (size_t i = 0; i < store_.lineCount(); ++i)
        if (store_.state(i) == ChangeState::Modified) store_.setState(i, ChangeState::Saved);
    // Edits recorded before now restore Modified rather than their old states on
    // undo, since the file holds their text now.
    ++saveGeneration_;
    // Typing after the save must not continue a step begun before it, or one undo would revert
    // text from both sides of the save.
    undo_.breakRun();
    const auto listeners = listeners_;
    for (auto* l : listeners) l->changeStatesMarked();
}

// Unlike installWholeText, this drops the old text and the history with it: recorded positions
// would mean nothing in the new text.
void Document::reset(TextStore text) {
    const int64_t old = lineCount();
    store_ = std::move(text);
    undo_.clear();
    ++resetCount_;
    ++version_;
    notify(Line(0), old, lineCount());
}

void Document::replaceAll(std::vector<std::string> lines, ChangeState state) {
    replaceWholeText(TextStore(joined(std::move(lines)), state), std::nullopt);
}

void Document::replaceAll(std::vector<std::string> lines, ChangeState state, std::string origin) {
    replaceWholeText(TextStore(joined(std::move(lines)), state), std::move(origin));
}

void Document::replaceAllText(std::string text, ChangeState state, std::optional<std::string> origin) {
    replaceWholeText(TextStore(withLfLines(std::move(text)), state), std::move(origin));
}

// Without an origin the edit carries none, so origin_ stays as it is now and also when this edit
// is undone or redone.
void Document::replaceWholeText(TextStore incoming, std::optional<std::string> origin) {
    Edit edit;
    edit.wholeText = true;
    if (origin) {
        edit.carriesOrigin = true;
        edit.otherOrigin = std::move(*origin);  // installWholeText swaps it in
    }
    const bool ownStep = !undo_.inStep();
    // The selection is read before the text changes, since listeners may move the caret once they
    // are told.
    if (ownStep) undo_.begin(EditKind::Other, selection());
    installWholeText(std::move(incoming), edit);
    undo_.record(std::move(edit));
    if (ownStep) undo_.end(selection());
}

// Serves undo and redo alike: each call exchanges the present text with the one in the edit, so
// the same edit is ready for the opposite direction afterwards.
void Document::swapWholeText(Edit& edit) {
    // Lines saved over since they were put away differ from the file now.
    const bool sameSave = edit.saveGeneration == saveGeneration_;
    // Taken out first, because installWholeText puts the present text into the same edit and
    // stamps it with the current save generation.
    TextStore incoming = std::move(*edit.otherText);
    if (!sameSave) incoming.setEveryState(ChangeState::Modified);
    installWholeText(std::move(incoming), edit);
}

void Document::installWholeText(TextStore incoming, Edit& edit) {
    const int64_t old = lineCount();
    edit.otherText = std::make_unique<TextStore>(std::move(store_));
    edit.saveGeneration = saveGeneration_;
    // A swap works in both directions: the first install puts the new origin in and keeps the old
    // one, undo exchanges them back.
    if (edit.carriesOrigin) std::swap(origin_, edit.otherOrigin);
    store_ = std::move(incoming);
    ++resetCount_;
    ++version_;
    notify(Line(0), old, lineCount());
}

bool Document::isValid(Position p) const {
    // end() has no line behind it but is a valid position; in a text without lines it is (0, 0).
    if (p.line == endLine()) return p.byte == Byte(0);
    if (!hasLine(p.line)) return false;
    return p.byte >= Byte(0) && p.byte <= lineEnd(p.line);
}

std::string Document::textBetween(Position from, Position to) const {
    if (!isValid(from) || !isValid(to) || to < from) throw IndexError("Text range out of bounds");
    // Past this point `from` lies before `to`, so from.line is a real line and textOf may read it
    // unchecked.
    if (from == to) return {};
    const std::string_view firstLine = textOf(from.line);
    if (from.line == to.line) return std::string(utf8::slice(firstLine, from.byte, to.byte));
    std::string out(utf8::sliceFrom(firstLine, from.byte));
    out += '\n';
    for (Line l = from.line + 1; l < to.line; ++l) {
        out += textOf(l);
        out += '\n';
    }
    // When `to` is end() there is no last line to cut; the break added for the line before it
    // already completes the text.
    if (hasLine(to.line)) out.append(utf8::slice(textOf(to.line), Byte(0), to.byte));
    return out;
}

// With the single line "ab", replacing (0, 1) to end() by "" would leave "a" without its break and
// throws; by "x\n" it gives "ax". Removing from (0, 0) is fine, as whole lines go.
void Document::checkReplacement(Position from, Position to, std::string_view text) const {
    if (!isValid(from) || !isValid(to) || to < from) throw IndexError("Text range out of bounds");
    // The text seen as one string must stay "" or end with a line break.
    if (to == end() && !(text.empty() ? from.byte == Byte(0) : text.back() == '\n'))
        throw IndexError("A replacement at the end of the text must end with a line break");
}

Position Document::replace(Position from, Position to, std::string_view text, UndoRecording recording) {
    checkReplacement(from, to, text);
    Edit edit;
    // The edit is added to a step that is already closed, so no step is begun here; only the
    // selection after it is passed along.
    if (recording == UndoRecording::AttachToLastStep) {
        const Position after = applyReplace(from, to, text, nullptr, &edit);
        undo_.attach(std::move(edit), selection());
        return after;
    }
    const bool ownStep = !undo_.inStep();
    if (ownStep) undo_.begin(EditKind::Other, selection());
    const Position after = applyReplace(from, to, text, nullptr, &edit);
    undo_.record(std::move(edit));
    if (ownStep) undo_.end(selection());
    return after;
}

// Shared by new edits, undo and redo, and does not check its positions. `record` is given only for
// a new edit, `restoreStates` only by undo.
Position Document::applyReplace(Position from, Position to, std::string_view text, const std::vector<ChangeState>* restoreStates,
                                Edit* record) {
    const Line first = from.line;
    const auto breaks = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
    // An edit that starts and ends at line starts with whole lines of text
    // inserts and removes whole lines only, and leaves every other line alone.
    const bool aligned = from.byte == Byte(0) && to.byte == Byte(0) && (text.empty() || text.back() == '\n');
    // Otherwise the rest of the line at `to` joins the last inserted line.
    const bool tail = !aligned && hasLine(to.line);
    // A break typed inside "abcd" replaces 1 line (0 + tail) by 2 (1 break + tail). Deleting from
    // (1, 0) to (2, 0) is aligned and replaces 1 line by 0.
    const int64_t removed = to.line - first + (tail ? 1 : 0);
    const int64_t inserted = breaks + (tail ? 1 : 0);

    // Must come before the store changes, while the old text and states can still be read.
    if (record) {
        record->at = from;
        record->removed = textBetween(from, to);
        record->inserted = std::string(text);
        record->removedStates.reserve(static_cast<size_t>(removed));
        for (Line l = first; l < first + removed; ++l) record->removedStates.push_back(stateOf(l));
        record->saveGeneration = saveGeneration_;
    }

    // A line whose text comes through unchanged keeps its change state: the
    // line before a break typed at its end, the line after one typed at its start.
    std::optional<ChangeState> keepFirst, keepLast;
    // An edit starting at end() is always aligned, so lineEnd has a line to measure here.
    if (!aligned && !text.empty()) {
        if (text.front() == '\n' && from.byte == lineEnd(from.line)) keepFirst = stateOf(first);
        if (tail && to.byte == Byte(0) && text.back() == '\n') keepLast = stateOf(to.line);
    }

    // Within one line this shifts only the rest of that line, however long
    // the line or the text.
    const size_t produced =
        store_.replace(static_cast<size_t>(first.value), static_cast<size_t>(removed), static_cast<size_t>(from.byte.value),
                       static_cast<size_t>(to.line.value), static_cast<size_t>(to.byte.value), text, ChangeState::Modified);
    // The states set below and the counts given to listeners rely on `inserted`, so the store has
    // to agree with it.
    if (static_cast<int64_t>(produced) != inserted) throw std::logic_error("Document: line store out of order");

    if (restoreStates && static_cast<int64_t>(restoreStates->size()) != inserted)
        throw std::logic_error("Document: undo record does not fit the text");
    const auto at = static_cast<size_t>(first.value);
    if (restoreStates)
        for (int64_t i = 0; i < inserted; ++i)
            store_.setState(at + static_cast<size_t>(i), (*restoreStates)[static_cast<size_t>(i)]);
    // Also applies on redo, and on undo across a save, where the recorded states no longer hold.
    if (!restoreStates && inserted > 0) {
        if (keepFirst) store_.setState(at, *keepFirst);
        if (keepLast) store_.setState(at + static_cast<size_t>(inserted - 1), *keepLast);
    }

    ++version_;
    notify(from.line, removed, inserted);
    return endAfter(from, text);
}

std::optional<SelectionState> Document::undo() {
    if (!undo_.canUndo()) return std::nullopt;
    UndoStep step = undo_.takeUndo();
    const std::string originBefore = origin_;
    // Backwards, since each edit's position refers to the text as the edits before it left it.
    for (auto e = step.edits.rbegin(); e != step.edits.rend(); ++e) {
        if (e->wholeText) {
            swapWholeText(*e);
            continue;
        }
        const bool sameSave = e->saveGeneration == saveGeneration_;
        // The range to take out is where the inserted text now lies: "x\ny" put in at (0, 2) ends
        // at (1, 1). Without states to restore, the lines produced become Modified.
        applyReplace(e->at, endAfter(e->at, e->inserted), e->removed, sameSave ? &e->removedStates : nullptr, nullptr);
    }
    const SelectionState before = step.before;
    undo_.pushRedo(std::move(step));
    // Compared over the whole step, so listeners hear once, and not at all when the edits together
    // leave the origin as it was.
    if (origin_ != originBefore) notifyOrigin();
    return before;
}

std::optional<SelectionState> Document::redo() {
    if (!undo_.canRedo()) return std::nullopt;
    UndoStep step = undo_.takeRedo();
    const std::string originBefore = origin_;
    // In recorded order, by reference, so that a swapped whole text stays in the step that goes
    // back to the undo stack.
    for (Edit& e : step.edits) {
        if (e.wholeText) swapWholeText(e);
        else applyReplace(e.at, endAfter(e.at, e.removed), e.inserted, nullptr, nullptr);
    }
    const SelectionState after = step.after;
    undo_.pushUndo(std::move(step));
    if (origin_ != originBefore) notifyOrigin();
    return after;
}

// Adding a listener twice has no effect, so each one is told once per change.
void Document::addListener(LineChangeListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Document::removeListener(LineChangeListener* listener) { std::erase(listeners_, listener); }

void Document::notify(Line first, int64_t removed, int64_t inserted) {
    // A listener may unregister while being told; work on a copy.
    const auto listeners = listeners_;
    // A listener removed during the round is still in the copy and may yet be called, so it must
    // live until the round ends.
    for (auto* l : listeners) l->linesReplaced(first, removed, inserted);
}

void Document::notifyOrigin() {
    const auto listeners = listeners_;
    for (auto* l : listeners) l->originRestored();
}

void Document::checkInvariants() const {
    if (!store_.consistent()) throw std::logic_error("Document: line store out of order");
    for (size_t i = 0; i < store_.lineCount(); ++i) {
        const auto s = static_cast<int>(store_.state(i));
        // The upper bound relies on Saved being the highest value of ChangeState.
        if (s < 0 || s > static_cast<int>(ChangeState::Saved)) throw std::logic_error("Document: bad change state");
    }
}

}  // namespace vemra::editor
