// The undo and redo history: text replacements grouped into the steps the user undoes one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/ChangeState.h"
#include "editor/core/KeptBookmarks.h"
#include "editor/core/SelectionMode.h"
#include "editor/core/TextStore.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// What a step of editing was, so that consecutive edits of one kind (typing a
// word, pressing Backspace again and again) undo together.
enum class EditKind : uint8_t {
    Typing,          // characters typed, blanks of Tab
    DeleteBackward,  // Backspace
    DeleteForward,   // Delete
    LineBreak,       // Enter
    Other,           // everything else: each is a step of its own
};

// Caret and selection as they were around a step, restored by undo and redo.
struct SelectionState {
    Position anchor;
    Position caret;
    int64_t beyond = 0;        // the caret's columns past the end of its line
    int64_t anchorBeyond = 0;  // the same for the anchor, which matters to a column block
    SelectionMode mode = SelectionMode::Normal;
    // The bookmarks' lines, so that undo and redo put back those a step
    // moved or took away with its lines.
    KeptBookmarks bookmarks{};
    bool operator==(const SelectionState&) const = default;
};

// One replacement of the text: `removed` stood at `at` and `inserted` took its
// place. Undo puts `removed` back over `inserted`; both may span lines ("\n").
struct Edit {
    Position at;
    std::string removed;
    std::string inserted;
    // Change states of the lines the replacement took away, restored by undo
    // unless the text was saved after the edit (then those lines differ from
    // the file again and show as modified).
    std::vector<ChangeState> removedStates;
    uint64_t saveGeneration = 0;
    // A replacement of the whole text keeps the other text here instead of
    // `removed` and `inserted`: undo and redo swap it with the document's,
    // so opening a big file copies no text and keeps no second copy of it.
    // (Held apart, so that the many edits of other kinds stay small to move.)
    bool wholeText = false;
    std::unique_ptr<TextStore> otherText;
    // Whether the replacement named where its text came from: only then do
    // undo and redo swap the origins (one that kept the name leaves it alone,
    // even when the text was saved under another name since).
    bool carriesOrigin = false;
    std::string otherOrigin;
};

struct UndoStep {
    EditKind kind = EditKind::Other;
    SelectionState before;
    SelectionState after;
    std::vector<Edit> edits;  // in the order they were made
};

// The position just after `text` once it is inserted at `at`.
Position endAfter(Position at, std::string_view text);

// Steps are opened with begin() and closed with end(); every edit between
// lands in one step. An opened step continues the previous one instead when
// grouping is on, both are of the same mergeable kind and nothing broke the
// run since (a caret move, undo, a different kind). Nested begin/end pairs
// make one step, for program insertions of several lines.
class UndoStack {
public:
    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    void setGrouping(bool on) { grouping_ = on; }
    bool grouping() const { return grouping_; }

    void begin(EditKind kind, const SelectionState& now);
    void end(const SelectionState& now);
    bool inStep() const { return depth_ > 0; }

    // Adds an edit to the step opened by begin(). Clears the redo history.
    void record(Edit edit);
    // Adds an edit to the latest step even when that is closed: for the
    // trimming of trailing blanks, which belongs to the typing that left them.
    void attach(Edit edit, const SelectionState& now);
    // The next edit starts a new step (the caret moved, or the text was saved).
    void breakRun() { runOpen_ = false; }

    bool canUndo() const { return !undo_.empty() && depth_ == 0; }
    bool canRedo() const { return !redo_.empty() && depth_ == 0; }

    // Undo takes the latest step and the caller reverts it, then hands it to
    // pushRedo; redo the other way round.
    UndoStep takeUndo();
    void pushRedo(UndoStep step);
    UndoStep takeRedo();
    void pushUndo(UndoStep step);

    void clear();

private:
    static bool mergeable(EditKind kind) { return kind != EditKind::Other; }
    bool mergeIntoLast(Edit& edit, EditKind kind);

    std::vector<UndoStep> undo_;
    std::vector<UndoStep> redo_;
    bool grouping_ = true;
    bool runOpen_ = false;  // the latest step may still take edits of its kind

    int depth_ = 0;
    EditKind kind_ = EditKind::Other;
    SelectionState before_;
    bool continuing_ = false;  // the open begin() continues the latest step
    bool recorded_ = false;    // the open begin() has recorded an edit
};

}  // namespace vemra::editor
