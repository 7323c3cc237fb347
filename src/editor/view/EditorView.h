// The GTK 2 editor widget: draws an EditorModel with Cairo and Pango and turns input into its commands.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/DisplayModel.h"
#include "editor/core/EditorCore.h"
#include "editor/core/FoundRanges.h"
#include "editor/core/KeyTable.h"
#include "editor/core/WordExpansion.h"
#include "editor/view/CompletionPopup.h"
#include "editor/view/KeyMapping.h"
#include "editor/view/LinePainter.h"
#include "system/LineBreaks.h"
#include "widgets/GHandle.h"

namespace vemra::editor {

// The widget is a table holding the text area and two scroll bars. It
// draws an EditorCore (its own, or one its owner keeps) and owns every GTK
// object it creates. Identity: GTK callbacks hold `this`.
class EditorView final : private LineChangeListener {
public:
    EditorView();
    // Draws `core`, which must outlive the view.
    explicit EditorView(EditorCore& core);
    ~EditorView() override;
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;
    EditorView(EditorView&&) = delete;
    EditorView& operator=(EditorView&&) = delete;

    GtkWidget* widget() const { return table_.get(); }
    GtkWidget* textArea() const { return area_; }
    EditorCore& core() { return core_; }
    EditorModel& model() { return core_.model(); }
    // After every change or move, also one made through model() from outside
    // (completion taking a word): scroll bars follow the model, the caret is
    // kept in view horizontally, the area is redrawn.
    void refresh();
    Document& lines() { return core_.document(); }
    const KeyTable& keyTable() const { return keys_; }

    // The pop-up menu opened by the secondary mouse button over the text. It
    // is asked for at each press, so its owner may build it when first wanted.
    void setPopupMenu(std::function<GtkWidget*()> menu) { popup_ = std::move(menu); }
    void grabFocus() { gtk_widget_grab_focus(area_); }

    // Font size in points. No bounds: a size of zero or less is kept as it is
    // and drawn at the smallest readable size.
    int fontSize() const;
    void setFontSize(int points);
    int pixelHeight() const { return pixelHeight_; }

    // The caret's line number, counted from 1.
    int64_t caretLineNumber() const { return core_.model().caret().line.value + 1; }

    // The commands of the menus; each one call into the model, then a redraw.
    void cut();
    void copy();
    void paste();
    void clearSelection();
    void selectAll();
    void undo();
    void redo();
    void beginUndoGroup() { model().beginUndoGroup(); }
    void endUndoGroup() { model().endUndoGroup(); }

    // Words offered by completion, in file order. A new list starts with
    // nothing selected: the old selection's place means nothing in it.
    void setCompletionWords(Lines words) {
        completion_.close();
        core_.setCompletionWords(std::move(words));
        completion_.forgetSelection();
    }
    const Lines& completionWords() const { return core_.completionWords(); }
    // The completion list opened by Ctrl+Space.
    CompletionPopup& completion() { return completion_; }

    // The compiler's marks, drawn as wavy underlines; their texts are the
    // tooltips of the marked words.
    const CompilerMarks& compilerMarks() const { return core_.compilerMarks(); }
    void setCompilerMarks(std::vector<CompilerMark> marks);
    // The text of the mark drawn at a point of the text area; empty when none.
    std::string markTextAt(double x, double y) const;
    // What a search found, drawn on a background of its own until replaced.
    void setFoundRanges(FoundRanges ranges);
    // Called after every command, keystroke or click has been carried out, so
    // the window can follow the caret (the mark of its line).
    void setAfterChange(std::function<void()> f) { afterChange_ = std::move(f); }

    // Geometry, for the layout of the window and for tests that click.
    const LinePainter& painter() const { return painter_; }
    int gutterWidth() const;
    // Where a point of the text area falls: a line (may be past the last) and a column.
    std::pair<Line, Column> hit(double x, double y) const;
    // The point of the text area where a line and column are drawn (top left of the cell).
    std::pair<int, int> pointOf(Line line, Column column) const;

private:
    // GTK event handlers.
    gboolean onExpose(GdkEventExpose* event);
    gboolean onKeyPress(GdkEventKey* event);
    gboolean onButtonPress(GdkEventButton* event);
    gboolean onMotion(GdkEventMotion* event);
    gboolean onScroll(GdkEventScroll* event);
    void onCommit(const char* text);
    void onSizeAllocate(GtkAllocation* allocation);
    // Redraws the row the caret stands in, where the focus shows.
    void queueCaretRow();

    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;
    void changeStatesMarked() override;  // a save: the change bar shows the lines saved

    EditorView(std::unique_ptr<EditorCore> own, EditorCore* core);
    bool runCommand(Command command);
    // The line shown at `y` pixels from the area's top: rows, not lines, since a
    // folded block takes one row for all its lines.
    Line lineAtY(double y) const;
    void syncScrollBars();
    void applyFont();

    std::unique_ptr<EditorCore> ownCore_;  // when no core was given
    EditorCore& core_;
    DisplayModel display_{core_};
    std::function<void()> afterChange_;
    KeyTable keys_;
    LinePainter painter_;

    // The table is ours until the destructor; the area, scroll bars and
    // adjustments belong to it (each sunk by its container or scroll bar).
    widgets::GObjectRef<GtkWidget> table_;
    GtkWidget* area_;
    GtkAdjustment* vadj_;
    GtkAdjustment* hadj_;
    widgets::GObjectRef<GtkIMContext> im_;
    std::function<GtkWidget*()> popup_;

    int pixelHeight_ = 15;          // the font's character height; points are derived from it
    bool syncing_ = false;          // scroll bars are being set from the model
    bool scrollBarsStale_ = false;  // the text changed since the scroll bars were set

    WordExpansion expansion_ = WordExpansion::standard();
    CompletionPopup completion_{*this};
};

}  // namespace vemra::editor
