// The document's lines: the one replacement routine every change goes through, its undo records and notices.
#include "editor/core/Document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "editor/core/Utf8.h"
#include "system/Error.h"
#include "system/TextFile.h"

namespace vemra::editor {
namespace {

// Holds the text as a gap buffer of line records and changes it along two paths. Edits by position
// go through replace and applyReplace, which fills an Edit with what it removed and inserted; undo
// and redo feed that record back through applyReplace without recording again. Whole texts go
// through installWholeText, which trades the present lines with those in the Edit, or through
// reset, which drops the history. On each path the lines are in place and version_ has grown
// before listeners are told. saveGeneration_ ties recorded change states to the save they were
// taken under.
std::string listIndexMessage(int64_t index) { return "List index (" + std::to_string(index) + ") out of bounds"; }

}  // namespace

std::string Document::withLfBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // CR LF counts as one break, so "a\r\nb" gives "a\nb", while "\r\r" gives two breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

const Document::LineRecord& Document::at(Line line) const {
    checkIndex(line, lineCount());
    return slot(line);
}

// The limit is exclusive. insert passes lineCount() + 1, so that the place after the last line is
// accepted too.
void Document::checkIndex(Line line, int64_t limit) const {
    if (line.value < 0 || line.value >= limit) throw IndexError(listIndexMessage(line.value));
}

std::string Document::text() const {
    size_t total = 0;
    for (size_t i = 0; i < lines_.size(); ++i) total += lines_[i].text.size() + 1;
    std::string out;
    out.reserve(total);
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        out += '\n';
    }
    return out;
}

void Document::set(Line line, std::string_view text) {
    checkIndex(line, lineCount());
    // The range stops before the line's own break, so that break survives: setting "x\ny" turns
    // one line into two.
    replace({line, Byte(0)}, {line, lineEnd(line)}, withLfBreaks(text));
}

void Document::insert(Line line, std::string_view text) {
    checkIndex(line, lineCount() + 1);
    // The added break makes this a whole-line edit: the line pushed down keeps its text and change
    // state, and an insertion at lineCount() meets the rule that the text ends with a break.
    replace({line, Byte(0)}, {line, Byte(0)}, withLfBreaks(text) + '\n');
}

void Document::append(std::string_view text) { insert(Line(lineCount()), text); }

void Document::erase(Line line) {
    checkIndex(line, lineCount());
    // For the last line the range reaches end(), which checkReplacement allows because it starts
    // at byte 0 and puts nothing in.
    replace({line, Byte(0)}, {line + 1, Byte(0)}, "");
}

void Document::clear() { reset({}); }

void Document::setText(std::string_view text) { reset(splitLines(text)); }

void Document::load(const std::string& path) { reset(readLines(path)); }

void Document::markAllSaved() {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].state == ChangeState::Modified) lines_[i].state = ChangeState::Saved;
    // Edits recorded before now restore Modified rather than their old states on
    // undo, since the file holds their text now.
    ++saveGeneration_;
    // Typing after the save then starts a step of its own instead of continuing one recorded
    // before it.
    undo_.breakRun();
    const auto listeners = listeners_;
    for (auto* l : listeners) l->changeStatesMarked();
}

// The history has to go with the old lines, since its positions describe them. origin_ keeps its
// value.
void Document::reset(std::vector<std::string> lines) {
    const int64_t old = lineCount();
    std::vector<LineRecord> records;
    records.reserve(lines.size());
    for (auto& l : lines) records.push_back({std::move(l), ChangeState::Unchanged});
    lines_ = GapBuffer<LineRecord>(std::move(records));
    undo_.clear();
    ++resetCount_;
    ++version_;
    notify(Line(0), old, lineCount());
}

void Document::replaceAll(std::vector<std::string> lines, ChangeState state) {
    replaceWholeText(std::move(lines), state, std::nullopt);
}

void Document::replaceAll(std::vector<std::string> lines, ChangeState state, std::string origin) {
    replaceWholeText(std::move(lines), state, std::move(origin));
}

void Document::replaceWholeText(std::vector<std::string> lines, ChangeState state, std::optional<std::string> origin) {
    std::vector<LineRecord> incoming;
    incoming.reserve(lines.size());
    for (auto& l : lines) incoming.push_back({std::move(l), state});
    // Frees the emptied list before installWholeText reserves room for the old lines.
    lines = {};
    Edit edit;
    edit.wholeText = true;
    if (origin) {
        edit.carriesOrigin = true;
        edit.otherOrigin = std::move(*origin);  // installWholeText swaps it in
    }
    // Inside a step the caller opened, the record simply joins it. Otherwise a step is opened
    // here, with the selection read once before and once after the change.
    const bool ownStep = !undo_.inStep();
    if (ownStep) undo_.begin(EditKind::Other, selection());
    installWholeText(std::move(incoming), edit);
    undo_.record(std::move(edit));
    if (ownStep) undo_.end(selection());
}

// Serves undo and redo alike: if A was replaced by B, the edit holds A; undo installs A and stores
// B, and redo trades them back. The save generation is compared first because installWholeText
// overwrites it.
void Document::swapWholeText(Edit& edit) {
    // Lines saved over since they were put away differ from the file now.
    const bool sameSave = edit.saveGeneration == saveGeneration_;
    std::vector<LineRecord> incoming;
    incoming.reserve(edit.otherLines.size());
    for (size_t i = 0; i < edit.otherLines.size(); ++i)
        incoming.push_back({std::move(edit.otherLines[i]), sameSave ? edit.otherStates[i] : ChangeState::Modified});
    installWholeText(std::move(incoming), edit);
}

// `incoming` must already own its lines, as the lists in `edit` are emptied here before the
// present lines move into them.
void Document::installWholeText(std::vector<LineRecord> incoming, Edit& edit) {
    const int64_t old = lineCount();
    // Give the lists' old room back: the history may keep this record for long.
    edit.otherLines = {};
    edit.otherStates = {};
    edit.otherLines.reserve(lines_.size());
    edit.otherStates.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        edit.otherLines.push_back(std::move(lines_[i].text));
        edit.otherStates.push_back(lines_[i].state);
    }
    edit.saveGeneration = saveGeneration_;
    // Swapping keeps the name on the same side as its text, however often the edit is undone and
    // redone. Edits without an origin leave the name alone.
    if (edit.carriesOrigin) std::swap(origin_, edit.otherOrigin);
    lines_ = GapBuffer<LineRecord>(std::move(incoming));
    ++resetCount_;
    ++version_;
    notify(Line(0), old, lineCount());
}

// The position after the last line is tested first, because it has no record for lineEnd to read.
// In an empty document it is (0, 0), the one valid position.
bool Document::isValid(Position p) const {
    if (p.line == endLine()) return p.byte == Byte(0);
    if (!hasLine(p.line)) return false;
    return p.byte >= Byte(0) && p.byte <= lineEnd(p.line);
}

std::string Document::textBetween(Position from, Position to) const {
    if (!isValid(from) || !isValid(to) || to < from) throw IndexError("Text range out of bounds");
    // Must come before the first slot() call: two equal positions may both be end(), which has no
    // line.
    if (from == to) return {};
    const std::string_view firstLine = slot(from.line).text;
    if (from.line == to.line) return std::string(utf8::slice(firstLine, from.byte, to.byte));
    std::string out(utf8::sliceFrom(firstLine, from.byte));
    out += '\n';
    for (Line l = from.line + 1; l < to.line; ++l) {
        out += slot(l).text;
        out += '\n';
    }
    // When `to` is end() there is no line to read, and the break added above already finishes the
    // text.
    if (hasLine(to.line)) out.append(utf8::slice(slot(to.line).text, Byte(0), to.byte));
    return out;
}

// With the single line "ab", replacing (0, 1) to (1, 0) by "" is refused, as it would leave "a"
// without a break; "x\n" is accepted and gives "ax".
void Document::checkReplacement(Position from, Position to, std::string_view text) const {
    if (!isValid(from) || !isValid(to) || to < from) throw IndexError("Text range out of bounds");
    // The text seen as one string must stay "" or end with a line break.
    if (to == end() && !(text.empty() ? from.byte == Byte(0) : text.back() == '\n'))
        throw IndexError("A replacement at the end of the text must end with a line break");
}

Position Document::replace(Position from, Position to, std::string_view text, UndoRecording recording) {
    checkReplacement(from, to, text);
    Edit edit;
    // An attached edit opens no step: it is applied first, then added to the latest one with the
    // selection as it is now.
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

// Replaces the lines the range touches and returns the position after `text`. A null
// `restoreStates` marks the produced lines Modified, apart from the two kept below; a null
// `record` means the edit is a replay. The caller must have checked the range.
Position Document::applyReplace(Position from, Position to, std::string_view text,
                                const std::vector<ChangeState>* restoreStates, Edit* record) {
    const Line first = from.line;
    const auto breaks = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
    // An edit that starts and ends at line starts with whole lines of text
    // inserts and removes whole lines only, and leaves every other line alone.
    const bool aligned = from.byte == Byte(0) && to.byte == Byte(0) && (text.empty() || text.back() == '\n');
    // Otherwise the rest of the line at `to` joins the last inserted line.
    const bool tail = !aligned && hasLine(to.line);
    // These count line records taken out and put in. A break inside "abcd" gives 1 and 2; joining
    // "ab" and "cd" gives 2 and 1; inserting "x\n" at a line start gives 0 and 1.
    const int64_t removed = to.line - first + (tail ? 1 : 0);
    const int64_t inserted = breaks + (tail ? 1 : 0);

    // Taken before anything changes, because the code below moves text out of the old lines.
    if (record) {
        record->at = from;
        record->removed = textBetween(from, to);
        record->inserted = std::string(text);
        record->removedStates.reserve(static_cast<size_t>(removed));
        for (Line l = first; l < first + removed; ++l) record->removedStates.push_back(slot(l).state);
        record->saveGeneration = saveGeneration_;
    }

    // A line whose text comes through unchanged keeps its change state: the
    // line before a break typed at its end, the line after one typed at its start.
    std::optional<ChangeState> keepFirst, keepLast;
    if (!aligned && !text.empty()) {
        if (text.front() == '\n' && from.byte == lineEnd(from.line)) keepFirst = slot(first).state;
        if (tail && to.byte == Byte(0) && text.back() == '\n') keepLast = slot(to.line).state;
    }

    // An aligned edit is kept out because its position may be end(), where slot() has no line.
    if (!aligned && from.line == to.line && breaks == 0) {
        // Within one line: edit the bytes in place, which for a line of
        // megabytes costs one move of its tail and no new allocation.
        slot(first).text.replace(static_cast<size_t>(from.byte.value), static_cast<size_t>(to.byte - from.byte), text);
    } else {
        std::string prefix, suffix;
        if (!aligned) {
            // The suffix is copied before the prefix is moved out, since both may come from the
            // same line.
            if (tail) suffix = utf8::sliceFrom(slot(to.line).text, to.byte);
            prefix = std::move(slot(first).text);
            prefix.resize(static_cast<size_t>(from.byte.value));
        }
        std::vector<LineRecord> fresh;
        fresh.reserve(static_cast<size_t>(inserted));
        size_t start = 0;
        // The first piece continues the prefix and later ones start empty. Putting "x\ny" into the
        // middle of "abcd" makes "abx" here and "ycd" below.
        for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1) {
            std::string line = fresh.empty() ? std::move(prefix) : std::string();
            line.append(text.substr(start, nl - start));
            fresh.push_back({std::move(line), ChangeState::Modified});
        }
        if (tail) {
            std::string line = fresh.empty() ? std::move(prefix) : std::string();
            line.append(text.substr(start));
            line += suffix;
            fresh.push_back({std::move(line), ChangeState::Modified});
        }
        lines_.replace(static_cast<size_t>(first.value), static_cast<size_t>(removed), fresh.begin(), fresh.end());
    }

    // On undo the counts trade places: the lines inserted now are those removed then, so there
    // must be one recorded state for each.
    if (restoreStates && static_cast<int64_t>(restoreStates->size()) != inserted)
        throw std::logic_error("Document: undo record does not fit the text");
    for (int64_t i = 0; i < inserted; ++i)
        slot(first + i).state = restoreStates ? (*restoreStates)[static_cast<size_t>(i)] : ChangeState::Modified;
    if (!restoreStates && inserted > 0) {
        if (keepFirst) slot(first).state = *keepFirst;
        if (keepLast) slot(first + inserted - 1).state = *keepLast;
    }

    ++version_;
    notify(from.line, removed, inserted);
    return endAfter(from, text);
}

std::optional<SelectionState> Document::undo() {
    if (!undo_.canUndo()) return std::nullopt;
    UndoStep step = undo_.takeUndo();
    const std::string originBefore = origin_;
    // Backwards, because each edit's positions describe the text left by the edits before it.
    for (auto e = step.edits.rbegin(); e != step.edits.rend(); ++e) {
        if (e->wholeText) {
            swapWholeText(*e);
            continue;
        }
        const bool sameSave = e->saveGeneration == saveGeneration_;
        // A null state list after a save in between makes the restored lines Modified, since their
        // old states compared them with an earlier file.
        applyReplace(e->at, endAfter(e->at, e->inserted), e->removed, sameSave ? &e->removedStates : nullptr, nullptr);
    }
    const SelectionState before = step.before;
    undo_.pushRedo(std::move(step));
    // Told once, after the last edit, and only if the name really differs.
    if (origin_ != originBefore) notifyOrigin();
    return before;
}

std::optional<SelectionState> Document::redo() {
    if (!undo_.canRedo()) return std::nullopt;
    UndoStep step = undo_.takeRedo();
    const std::string originBefore = origin_;
    for (Edit& e : step.edits) {
        // Redo passes no states, so its lines become Modified by the same rules as when the edit
        // was first made.
        if (e.wholeText) swapWholeText(e);
        else applyReplace(e.at, endAfter(e.at, e.removed), e.inserted, nullptr, nullptr);
    }
    const SelectionState after = step.after;
    undo_.pushUndo(std::move(step));
    if (origin_ != originBefore) notifyOrigin();
    return after;
}

void Document::addListener(LineChangeListener* listener) {
    // Registering twice has no effect, so a listener hears of a change once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Document::removeListener(LineChangeListener* listener) { std::erase(listeners_, listener); }

void Document::notify(Line first, int64_t removed, int64_t inserted) {
    // A listener may unregister while being told; work on a copy.
    const auto listeners = listeners_;
    for (auto* l : listeners) l->linesReplaced(first, removed, inserted);
}

void Document::notifyOrigin() {
    const auto listeners = listeners_;
    for (auto* l : listeners) l->originRestored();
}

void Document::checkInvariants() const {
    if (!lines_.consistent()) throw std::logic_error("Document: line store out of order");
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto s = static_cast<int>(lines_[i].state);
        if (s < 0 || s > static_cast<int>(ChangeState::Saved)) throw std::logic_error("Document: bad change state");
    }
}

}  // namespace vemra::editor
