// The GTK 2 editor widget: draws an EditorModel with Cairo and Pango and turns input into its commands.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/core/CompilerMarks.h"
#include "editor/core/EditorModel.h"
#include "editor/core/FoundRanges.h"
#include "editor/core/Highlighter.h"
#include "editor/core/KeyTable.h"
#include "editor/core/WordExpansion.h"
#include "editor/view/CompletionPopup.h"
#include "editor/view/KeyMapping.h"
#include "editor/view/LinePainter.h"
#include "system/TextFile.h"
#include "widgets/GHandle.h"

namespace vemra::editor {

// The widget is a table holding the text area and two scroll bars. The model
// owns the text; the view owns the model, the highlighter and every GTK
// object it creates. Identity: GTK callbacks hold `this`.
class EditorView final : private LineChangeListener {
public:
    EditorView();
    ~EditorView() override;
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;
    EditorView(EditorView&&) = delete;
    EditorView& operator=(EditorView&&) = delete;

    GtkWidget* widget() const { return table_.get(); }
    GtkWidget* textArea() const { return area_; }
    EditorModel& model() { return model_; }
    // After every change or move, also one made through model() from outside
    // (completion taking a word): scroll bars follow the model, the caret is
    // kept in view horizontally, the area is redrawn.
    void refresh();
    Document& lines() { return model_.document(); }
    Highlighter& highlighter() { return highlighter_; }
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
    int64_t caretLineNumber() const { return model_.caret().line.value + 1; }

    // The commands of the menus; each one call into the model, then a redraw.
    void cut();
    void copy();
    void paste();
    void clearSelection();
    void selectAll();
    void undo();
    void redo();
    void beginUndoGroup() { model_.beginUndoGroup(); }
    void endUndoGroup() { model_.endUndoGroup(); }

    // Words offered by completion, in file order. A new list starts with
    // nothing selected: the old selection's place means nothing in it.
    void setCompletionWords(Lines words) {
        completion_.close();
        completionWords_ = std::move(words);
        completion_.forgetSelection();
    }
    const Lines& completionWords() const { return completionWords_; }
    // The completion list opened by Ctrl+Space.
    CompletionPopup& completion() { return completion_; }

    // The compiler's marks, drawn as wavy underlines; their texts are the
    // tooltips of the marked words.
    const CompilerMarks& compilerMarks() const { return marks_; }
    void setCompilerMarks(std::vector<CompilerMark> marks);
    // The text of the mark drawn at a point of the text area; empty when none.
    std::string markTextAt(double x, double y) const;
    // The matches of a search, drawn on a soft yellow behind their bytes (the
    // selection's colours win where both apply). Sorted by line, then begin.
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

    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;
    void changeStatesMarked() override;  // a save: the change bar shows the lines saved

    bool runCommand(Command command);
    // The display columns [from, to) a mark's wavy line spans on its line.
    static std::pair<Column, Column> markColumns(std::string_view text, const CompilerMark& mark);
    void fillMarks(PaintedLine& line, Line at) const;
    void selectWordAt(Line line, Column column);
    // The line shown at `y` pixels from the area's top: rows, not lines, since a
    // folded block takes one row for all its lines.
    Line lineAtY(double y) const;
    void syncScrollBars();
    void applyFont();

    EditorModel model_;
    Highlighter highlighter_;
    CompilerMarks marks_{model_.document()};
    std::function<void()> afterChange_;
    KeyTable keys_;
    LinePainter painter_;
    Lines completionWords_;
    FoundRanges found_;

    // The table is ours until the destructor; the area, scroll bars and
    // adjustments belong to it (each sunk by its container or scroll bar).
    widgets::GObjectRef<GtkWidget> table_;
    GtkWidget* area_;
    GtkAdjustment* vadj_;
    GtkAdjustment* hadj_;
    widgets::GObjectRef<GtkIMContext> im_;
    std::function<GtkWidget*()> popup_;

    int pixelHeight_ = 15;  // the font's character height; points are derived from it
    bool syncing_ = false;  // scroll bars are being set from the model
    bool scrollBarsStale_ = false;  // the text changed since the scroll bars were set

    WordExpansion expansion_ = WordExpansion::standard();
    CompletionPopup completion_{*this};
};

}  // namespace vemra::editor
