// The editor's text: lines of UTF-8 bytes with their change states, the undo history and change notification.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/ChangeState.h"
#include "editor/core/GapBuffer.h"
#include "editor/core/LineSource.h"
#include "editor/core/TextStore.h"
#include "editor/core/UndoStack.h"

namespace vemra::editor {

// Tells the document where caret and selection are, so an undo step can bring them back.
class SelectionKeeper {
public:
    virtual ~SelectionKeeper() = default;
    virtual SelectionState selectionState() const = 0;
};

enum class UndoRecording : uint8_t {
    Normal,            // the edit joins the open step, or becomes a step of its own
    AttachToLastStep,  // the edit completes the latest step (trimmed trailing blanks)
};

// Lines are indexed from 0 and hold bytes without their break; the bytes are
// kept exactly as given (invalid UTF-8 and NUL included). Seen as one string,
// the text is every line followed by "\n", so no lines is "" and one empty line
// is "\n"; positions run from (0, 0) to end() = (lineCount, 0), and every
// replacement must leave that string empty or ending with "\n".
//
// Every change except clear() is recorded for undo. An edit marks the lines
// it produced as Modified, a whole new text takes the state it is given;
// listeners hear of every change after it.
class Document : public LineSource {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- Reading -----------------------------------------------------------
    int64_t lineCount() const override { return static_cast<int64_t>(store_.lineCount()); }
    std::string_view lineText(Line line) const override { return store_.line(checked(line)); }
    ChangeState changeState(Line line) const { return store_.state(checked(line)); }
    // Where the line's text ends: its length in bytes.
    Byte lineEnd(Line line) const { return Byte(static_cast<int64_t>(lineText(line).size())); }
    // Every line followed by "\n": the bytes a save writes.
    std::string text() const;
    // The bytes of text() where they lie, without a copy; valid until the next change.
    TextPieces pieces() const;

    // --- The list of lines as the program uses it ---------------------------
    // Index errors throw IndexError "List index (<index>) out of bounds". A line
    // given with breaks in it (LF, CR LF or CR) becomes several lines. Lines put
    // in this way are kept exactly (no indentation, no trimming) and undoable.
    void insert(Line line, std::string_view text);  // line may equal lineCount()
    void append(std::string_view text);

    // Replaces the whole text with `lines` (kept exactly) as one undo step, so
    // the text it replaced can always be brought back. The new lines get
    // `state`: Unchanged for a file's text, Modified for text the file lacks.
    void replaceAll(std::vector<std::string> lines, ChangeState state);
    // The same, and the new text comes from `origin` (a file name). Undo and
    // redo of the replacement bring back the origin with the text, so the
    // program can tell which file the text on screen belongs to.
    void replaceAll(std::vector<std::string> lines, ChangeState state, std::string origin);
    // The same with the text as a file holds it, split at LF, CR LF or CR:
    // the document keeps the string's own buffer, so a file read for it is
    // not copied again.
    void replaceAllText(std::string text, ChangeState state, std::optional<std::string> origin);
    // Where the text came from, as given to replaceAll; "" when never given.
    const std::string& origin() const { return origin_; }
    // The text now belongs to another file (saved under a new name). Not an
    // undo step: undoing a later or earlier replacement still brings the right name back.
    void setOrigin(std::string origin) { origin_ = std::move(origin); }

    // Empties the text and starts a fresh undo history.
    void clear();
    // After the text was written to its file: every Modified line becomes Saved.
    void markAllSaved();

    // --- Editing by position --------------------------------------------------
    Position end() const { return {Line(lineCount()), Byte(0)}; }
    bool isValid(Position p) const;
    // The text between two valid positions, lines joined by "\n".
    std::string textBetween(Position from, Position to) const;
    // Replaces [from, to) with `text` (lines separated by "\n") and returns the
    // position after the inserted text. Throws IndexError for invalid positions.
    Position replace(Position from, Position to, std::string_view text, UndoRecording recording = UndoRecording::Normal);

    // --- Undo -------------------------------------------------------------------
    void setSelectionKeeper(SelectionKeeper* keeper) { keeper_ = keeper; }
    void setGroupUndo(bool on) { undo_.setGrouping(on); }
    // Edits between begin and end form one undo step (or continue the latest
    // step of the same kind, see UndoStack). Pairs nest.
    void beginUndoStep(EditKind kind) { undo_.begin(kind, selection()); }
    void endUndoStep() { undo_.end(selection()); }
    void breakUndoRun() { undo_.breakRun(); }
    bool canUndo() const { return undo_.canUndo(); }
    bool canRedo() const { return undo_.canRedo(); }
    // Reverts the latest step; returns caret and selection as they were before it.
    std::optional<SelectionState> undo();
    // Repeats the latest undone step; returns caret and selection as they were after it.
    std::optional<SelectionState> redo();
    void clearUndo() { undo_.clear(); }

    // --- Observers -----------------------------------------------------------------
    void addListener(LineChangeListener* listener);
    void removeListener(LineChangeListener* listener);
    // Grows with every change of the text.
    uint64_t version() const { return version_; }
    // Grows whenever a whole new text replaced the old one (replaceAll, clear, undoing either).
    uint64_t resetCount() const { return resetCount_; }

    // The text with every CR LF and lone CR made "\n", the only break inside a document.
    static std::string withLfBreaks(std::string_view text);

    // Throws std::logic_error when the internal structure is broken.
    void checkInvariants() const;

private:
    size_t checked(Line line) const;  // the line's index, or IndexError
    // Unchecked, for the editing code that has checked its positions already.
    std::string_view textOf(Line line) const { return store_.line(static_cast<size_t>(line.value)); }
    ChangeState stateOf(Line line) const { return store_.state(static_cast<size_t>(line.value)); }
    void checkIndex(Line line, int64_t limit) const;
    void checkReplacement(Position from, Position to, std::string_view text) const;
    SelectionState selection() const { return keeper_ ? keeper_->selectionState() : SelectionState{}; }
    void reset(TextStore text);
    // Puts the text kept in a whole-text edit in place and keeps the present one there.
    void swapWholeText(Edit& edit);
    // Makes `incoming` the text and keeps the present one in `edit`.
    void installWholeText(TextStore incoming, Edit& edit);
    void notify(Line first, int64_t removed, int64_t inserted);
    void notifyOrigin();
    void replaceWholeText(TextStore incoming, std::optional<std::string> origin);
    Position applyReplace(Position from, Position to, std::string_view text, const std::vector<ChangeState>* restoreStates,
                          Edit* record);

    TextStore store_;
    UndoStack undo_;
    SelectionKeeper* keeper_ = nullptr;
    std::vector<LineChangeListener*> listeners_;
    uint64_t version_ = 0;
    uint64_t resetCount_ = 0;
    uint64_t saveGeneration_ = 0;
    std::string origin_;
};

}  // namespace vemra::editor
