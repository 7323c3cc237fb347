// The completion list's window: a pop-up under the caret's line that the keyboard drives while it is open.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "editor/core/Completion.h"
#include "editor/core/Types.h"

namespace vemra::editor {

class EditorView;

// Owned by its EditorView. The window is made when first opened and kept.
//
// While open the list holds a GTK grab: keys and clicks of the program's
// windows come to it first. It keeps the moving and accepting keys and hands
// every other key on to the editor, so typing goes on in the text and the
// selection follows the longer word; a click outside the list closes it.
class CompletionPopup {
public:
    static constexpr int kWidth = 262;  // pixels at 96 dots per inch
    static constexpr int kRows = 15;

    explicit CompletionPopup(EditorView& view);
    ~CompletionPopup();
    CompletionPopup(const CompletionPopup&) = delete;
    CompletionPopup& operator=(const CompletionPopup&) = delete;
    CompletionPopup(CompletionPopup&&) = delete;
    CompletionPopup& operator=(CompletionPopup&&) = delete;

    // Ctrl+Space: puts a single entry in at once, otherwise opens the list
    // (or, already open, selects the first match again).
    void execute();
    void close();
    // Accepts the selected entry and closes; with `leftPartOnly` only the
    // word's part left of the caret is replaced.
    void accept(bool leftPartOnly);

    void forgetSelection() { completion_.select(std::nullopt); }

    bool isOpen() const { return open_; }
    std::optional<size_t> selected() const { return completion_.selected(); }
    // The first entry shown at the top of the list.
    size_t topRow() const { return top_; }
    GtkWidget* window() const { return window_; }
    // Pixel height of one entry.
    int rowHeight() const { return rowHeight_; }
    // Times the list was drawn; lets tests and benchmarks wait for the first drawing.
    int exposures() const { return exposures_; }

private:
    void build();
    void place();
    void showSelection();  // scrolls the selection into view and redraws
    void moveSelection(int64_t by, bool absolute);
    void afterForwardedKey(Line line);
    gboolean onKey(GdkEventKey* event);
    gboolean onButton(GdkEventButton* event);
    gboolean onExpose(GdkEventExpose* event);
    size_t count() const;

    EditorView& view_;
    Completion completion_;
    GtkWidget* window_ = nullptr;  // owned; destroyed with the popup
    GtkWidget* list_ = nullptr;
    GtkAdjustment* scroll_ = nullptr;
    bool open_ = false;
    size_t top_ = 0;
    int rowHeight_ = 16;
    int exposures_ = 0;
};

}  // namespace vemra::editor
