// The editor widget: events in, model commands, drawing out.
#include "editor/view/EditorView.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/view/ClipboardText.h"
#include "editor/view/GdkDrawing.h"
#include "system/ValidUtf8.h"
#include "widgets/Signal.h"

namespace vemra::editor {

using widgets::connectSignal;

namespace {

// Counted in rows of the vertical scroll bar, so a folded block scrolls past as one.
constexpr int kWheelLines = 3;

}  // namespace

// Owns its core: ownCore_ is declared before core_, so the object exists by the time the reference
// is bound to it.
EditorView::EditorView() : EditorView(std::make_unique<EditorCore>(), nullptr) {}

// Borrows the core: ownCore_ stays null, and the destructor leaves the caller's object alone.
EditorView::EditorView(EditorCore& core) : EditorView(nullptr, &core) {}

// Exactly one of the two arguments must be non-null, since core_ is bound by dereferencing
// whichever was given. The new table's floating reference is sunk and adopted here, while the area
// and the adjustments start out floating and are taken over by the table and the scroll bars
// below.
EditorView::EditorView(std::unique_ptr<EditorCore> own, EditorCore* core)
    : ownCore_(std::move(own)),
      core_(ownCore_ ? *ownCore_ : *core),
      keys_(KeyTable::standard()),
      table_(widgets::GObjectRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_table_new(2, 2, FALSE))))),
      area_(gtk_drawing_area_new()),
      vadj_(GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 1, 10, 1))),
      hadj_(GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 10, 100, 1))),
      im_(widgets::GObjectRef<GtkIMContext>::adopt(gtk_im_multicontext_new())) {
    // From here on each text change reaches linesReplaced. The destructor must undo this, because
    // a borrowed core lives on after the view.
    lines().addListener(this);

    // A drawing area takes no focus by default, and without the focus it would get no key events.
    gtk_widget_set_can_focus(area_, TRUE);
    // GDK_BUTTON1_MOTION_MASK reports pointer movement only while the first button is held, which
    // is all that onMotion needs.
    gtk_widget_add_events(area_, GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                     GDK_SCROLL_MASK | GDK_FOCUS_CHANGE_MASK);
    // Our expose handler paints every pixel; GTK's double buffer keeps it flicker-free.
    GdkColor white = {0, 0xffff, 0xffff, 0xffff};
    gtk_widget_modify_bg(area_, GTK_STATE_NORMAL, &white);
    GtkWidget* vbar = gtk_vscrollbar_new(vadj_);
    GtkWidget* hbar = gtk_hscrollbar_new(hadj_);
    gtk_table_attach(GTK_TABLE(widget()), area_, 0, 1, 0, 1, GtkAttachOptions(GTK_EXPAND | GTK_FILL),
                     GtkAttachOptions(GTK_EXPAND | GTK_FILL), 0, 0);
    gtk_table_attach(GTK_TABLE(widget()), vbar, 1, 2, 0, 1, GTK_FILL, GtkAttachOptions(GTK_EXPAND | GTK_FILL), 0, 0);
    gtk_table_attach(GTK_TABLE(widget()), hbar, 0, 1, 1, 2, GtkAttachOptions(GTK_EXPAND | GTK_FILL), GTK_FILL, 0, 0);
    gtk_widget_show_all(widget());

    connectSignal<gboolean(GtkWidget*, GdkEventExpose*)>(area_, "expose-event",
                                                         [this](GtkWidget*, GdkEventExpose* e) { return onExpose(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(area_, "key-press-event",
                                                      [this](GtkWidget*, GdkEventKey* e) { return onKeyPress(e); });
    // Releases go to the input method too, since some methods compose text from both halves of a
    // keystroke.
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(
        area_, "key-release-event", [this](GtkWidget*, GdkEventKey* e) { return gtk_im_context_filter_keypress(im_.get(), e); });
    connectSignal<gboolean(GtkWidget*, GdkEventButton*)>(area_, "button-press-event",
                                                         [this](GtkWidget*, GdkEventButton* e) { return onButtonPress(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventMotion*)>(area_, "motion-notify-event",
                                                         [this](GtkWidget*, GdkEventMotion* e) { return onMotion(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventScroll*)>(area_, "scroll-event",
                                                         [this](GtkWidget*, GdkEventScroll* e) { return onScroll(e); });
    gtk_widget_set_has_tooltip(area_, TRUE);
    connectSignal<gboolean(GtkWidget*, gint, gint, gboolean, GtkTooltip*)>(
        area_, "query-tooltip", [this](GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tip) -> gboolean {
            // For a tooltip asked for by keyboard GTK gives no meaningful x and y, so there is no
            // mark to look up.
            if (keyboard) return FALSE;
            const std::string text = markTextAt(x, y);
            if (text.empty()) return FALSE;
            gtk_tooltip_set_text(tip, validUtf8(text).c_str());
            return TRUE;
        });
    connectSignal<void(GtkWidget*, GtkAllocation*)>(area_, "size-allocate",
                                                    [this](GtkWidget*, GtkAllocation* a) { onSizeAllocate(a); });
    // The input method needs a GDK window, which exists only between realize and unrealize; it is
    // handed over in the one and taken back in the other.
    connectSignal<void(GtkWidget*)>(
        area_, "realize", [this](GtkWidget* w) { gtk_im_context_set_client_window(im_.get(), gtk_widget_get_window(w)); });
    connectSignal<void(GtkWidget*)>(area_, "unrealize",
                                    [this](GtkWidget*) { gtk_im_context_set_client_window(im_.get(), nullptr); });
    connectSignal<gboolean(GtkWidget*, GdkEventFocus*)>(area_, "focus-in-event", [this](GtkWidget*, GdkEventFocus*) {
        gtk_im_context_focus_in(im_.get());
        // GTK's own handler would redraw the whole area for the caret alone.
        queueCaretRow();
        return TRUE;
    });
    connectSignal<gboolean(GtkWidget*, GdkEventFocus*)>(area_, "focus-out-event", [this](GtkWidget*, GdkEventFocus*) {
        // The open list holds a grab on the program's input, so it must not stay open once the
        // focus has gone elsewhere.
        completion_.close();
        gtk_im_context_focus_out(im_.get());
        queueCaretRow();
        return TRUE;
    });
    // Typed text arrives here and not from the key press itself: onKeyPress hands the key to the
    // input method, which answers with the finished characters.
    connectSignal<void(GtkIMContext*, const char*)>(im_.get(), "commit", [this](GtkIMContext*, const char* s) { onCommit(s); });
    // The bar counts rows and the model keeps a line, so lineAtRow translates. While syncing_ is
    // set the value came from the model, and writing it back would be a loop.
    connectSignal<void(GtkAdjustment*)>(vadj_, "value-changed", [this](GtkAdjustment* a) {
        if (syncing_) return;
        core_.model().setTopLine(core_.model().lineAtRow(static_cast<int64_t>(gtk_adjustment_get_value(a))));
        gtk_widget_queue_draw(area_);
    });
    // The horizontal position is kept nowhere but in this adjustment; drawing and hit testing read
    // it from there, so a redraw is enough.
    connectSignal<void(GtkAdjustment*)>(hadj_, "value-changed", [this](GtkAdjustment*) {
        if (!syncing_) gtk_widget_queue_draw(area_);
    });
    // Needs area_ for its Pango context. No real size has been given yet, so the page height set
    // here is provisional until the first size-allocate.
    applyFont();
}

// The listener goes first, so that the core no longer calls a view being taken apart. Destroying
// the widget can still run the unrealize handler, which uses im_; that works because members are
// released only after this body.
EditorView::~EditorView() {
    lines().removeListener(this);
    // Destroying the table takes the area with it (its handlers hold `this`);
    // the members' references then free the table and the input method.
    gtk_widget_destroy(widget());
}

// --- Font ---------------------------------------------------------------------------

int EditorView::fontSize() const { return static_cast<int>(std::lround(pixelHeight_ * 72.0 / 96.0)); }

// The font is applied before refresh, since the scroll bars are computed from the new character
// width and page height.
void EditorView::setFontSize(int points) {
    // Sizes are whole points; the pixel height is kept so that reading the
    // size back gives the same number (15 px reads as 11 pt, 11 pt is 15 px).
    pixelHeight_ = static_cast<int>(std::lround(points * 96.0 / 72.0));
    applyFont();
    refresh();
}

// A taller line means fewer rows to a page: an area 480 pixels high holds 30 rows of 16 pixels,
// but 24 of 20. The count is kept at 1 or more even when the area is lower than one line.
void EditorView::applyFont() {
    painter_.setFont(gtk_widget_get_pango_context(area_), pixelHeight_);
    GtkAllocation a;
    gtk_widget_get_allocation(area_, &a);
    core_.model().setPageHeight(std::max(1, a.height / painter_.lineHeight()));
}

// --- Geometry -------------------------------------------------------------------------

int EditorView::gutterWidth() const { return painter_.gutter(core_.model().document().lineCount()).total(); }

// Rounds to the nearest boundary between characters, where a caret can stand: with 8-pixel
// characters, 11 pixels into the text gives column 1 and 13 gives column 2. Text begins 2 pixels
// right of the gutter, and points left of it give column 0.
std::pair<Line, Column> EditorView::hit(double x, double y) const {
    const double textX = x - gutterWidth() - 2 + gtk_adjustment_get_value(hadj_);
    const int64_t col = std::max<int64_t>(0, std::lround(textX / painter_.charWidth()));
    return {lineAtY(y), Column(col)};
}

// Counts whole rows down from the top line's row: at 16 pixels a row, y = 35 is two rows below it.
// A negative y, as in a drag above the area, counts as the top row.
Line EditorView::lineAtY(double y) const {
    const int64_t row = static_cast<int64_t>(std::floor(std::max(0.0, y) / painter_.lineHeight()));
    return core_.model().lineAtRow(core_.model().rowOf(core_.model().topLine()) + row);
}

// The way back from hit, using the same 2-pixel offset and scroll position; change them together.
// The result may lie outside the area: y is negative for a line above the top one, and x falls
// short of the text's left edge for a column scrolled away.
std::pair<int, int> EditorView::pointOf(Line line, Column column) const {
    const int x = gutterWidth() + 2 + static_cast<int>(column.value * painter_.charWidth() - gtk_adjustment_get_value(hadj_));
    const int y =
        static_cast<int>((core_.model().rowOf(line) - core_.model().rowOf(core_.model().topLine())) * painter_.lineHeight());
    return {x, y};
}

// --- Drawing ---------------------------------------------------------------------------

gboolean EditorView::onExpose(GdkEventExpose* event) {
    // Must come before the adjustments are read below, or the rows would be placed by a scroll
    // position older than the text.
    if (scrollBarsStale_) syncScrollBars();
    GtkAllocation a;
    gtk_widget_get_allocation(area_, &a);
    const CairoContext context = cairoForExpose(area_, event);
    cairo_t* cr = context.get();

    GtkStyle* style = gtk_widget_get_style(area_);
    ThemeColours theme;
    // The area's own background is set to white, so the button face comes
    // from the window around it, which keeps the theme's colour.
    theme.buttonFace = rgbOf(gtk_widget_get_style(gtk_widget_get_toplevel(area_))->bg[GTK_STATE_NORMAL]);
    theme.selectionBackground = rgbOf(style->base[GTK_STATE_SELECTED]);
    theme.selectionText = rgbOf(style->text[GTK_STATE_SELECTED]);

    setColour(cr, Rgb{255, 255, 255});
    cairo_paint(cr);

    const GutterLayout gutter = painter_.gutter(core_.document().lineCount());
    const int lh = painter_.lineHeight();
    DisplayWindow window;
    window.firstRow = Row(core_.model().rowOf(core_.model().topLine()));
    window.firstColumn = Column(static_cast<int64_t>(gtk_adjustment_get_value(hadj_)) / painter_.charWidth());
    window.rows = a.height / lh + 1;
    window.columns = painter_.columnsIn(gutter, a.width);
    // Only the rows the exposed area touches are built and drawn: a focus
    // change or an uncovered strip asks for a few of them.
    const int64_t skipped = std::clamp<int64_t>(event->area.y / lh, 0, window.rows);
    // With rows of 16 pixels, an exposed strip from y = 40 to 60 skips 2 rows and ends before row
    // 4, rounded up, so rows 2 and 3 are drawn. The loop's row counter starts at the skipped count
    // to keep each row at its true height.
    window.firstRow = Row(window.firstRow.value + skipped);
    window.rows = std::min<int64_t>(window.rows - skipped, (event->area.y + event->area.height + lh - 1) / lh - skipped);
    int64_t row = skipped;
    for (const DisplayRow& shown : display_.rows(window))
        painter_.paint(cr, shown, gutter, static_cast<int>(row++ * lh), a.width, window.firstColumn, theme);
    // Below the last line the gutter continues, empty.
    if (row * lh < a.height) {
        setColour(cr, theme.buttonFace);
        cairo_rectangle(cr, 0, row * lh, gutter.total(), a.height - row * lh);
        cairo_fill(cr);
    }

    // The caret: a bar in insert mode, a block in overwrite mode.
    if (gtk_widget_has_focus(area_)) {
        const auto [x, y] = pointOf(core_.model().caret().line, core_.model().caretColumn());
        // A caret scrolled off to the left would otherwise be painted over the gutter.
        if (x >= gutter.total()) {
            setColour(cr, Rgb{0, 0, 0});
            if (core_.model().insertMode()) cairo_rectangle(cr, x, y, 2, lh);
            else cairo_rectangle(cr, x, y + lh - 3, painter_.charWidth(), 3);
            cairo_fill(cr);
        }
    }
    return TRUE;
}

// Cheaper than redrawing the area: onExpose then builds just the rows this strip touches.
void EditorView::queueCaretRow() {
    // Only the caret shows whether the editor has the focus.
    const int y = pointOf(core_.model().caret().line, core_.model().caretColumn()).second;
    GtkAllocation a;
    gtk_widget_get_allocation(area_, &a);
    gtk_widget_queue_draw_area(area_, 0, y, a.width, painter_.lineHeight());
}

// Marks change no text, so the scroll bars stay as they are and a redraw is enough.
void EditorView::setCompilerMarks(std::vector<CompilerMark> marks) {
    core_.setCompilerMarks(std::move(marks));
    gtk_widget_queue_draw(area_);
}

void EditorView::setFoundRanges(FoundRanges ranges) {
    core_.setFoundRanges(std::move(ranges));
    gtk_widget_queue_draw(area_);
}

// Truncates where hit rounds, because the question is which character lies under the point, not
// which boundary is nearest. Both negative cases are turned away first: lineAtY would take y below
// 0 as the top row, and truncation would turn a point just left of the text into column 0.
std::string EditorView::markTextAt(double x, double y) const {
    if (core_.compilerMarks().empty() || y < 0) return {};
    const double textX = x - gutterWidth() - 2 + gtk_adjustment_get_value(hadj_);
    if (textX < 0) return {};
    return core_.markTextAt(lineAtY(y), Column(static_cast<int64_t>(textX / painter_.charWidth())));
}

void EditorView::linesReplaced(Line, int64_t, int64_t) {
    // Changes made by the program (a file loaded, a fragment put in line by
    // line) come here too: the scroll bars catch up once, before the next
    // drawing, not at every line changed.
    scrollBarsStale_ = true;
    gtk_widget_queue_draw(area_);
}

// Copies the model's position into both bars, with syncing_ set so that their value-changed
// handlers don't act on it.
void EditorView::syncScrollBars() {
    scrollBarsStale_ = false;
    syncing_ = true;
    GtkAllocation a;
    gtk_widget_get_allocation(area_, &a);
    const double lines = static_cast<double>(core_.model().rowCount());
    const double page = static_cast<double>(core_.model().pageHeight());
    // Scrolling past the end by a page keeps the last line reachable at the top.
    gtk_adjustment_configure(vadj_, static_cast<double>(core_.model().rowOf(core_.model().topLine())), 0, lines + page - 1, 1,
                             std::max(1.0, page - 1), page);
    const double textWidth = std::max(1, a.width - gutterWidth());
    const double wide = gtk_adjustment_get_upper(hadj_);
    const double caretX = static_cast<double>(core_.model().caretColumn().value * painter_.charWidth());
    double left = gtk_adjustment_get_value(hadj_);
    const double margin = painter_.charWidth() * 2.0;
    if (caretX < left) left = std::max(0.0, caretX - margin);
    // Keeps two characters of room beyond the caret: at x = 500 in a text 400 wide, with 8-pixel
    // characters, left becomes 500 + 16 - 400 = 116.
    if (caretX + margin > left + textWidth) left = caretX + margin - textWidth;
    // The old upper end is among the candidates, so the horizontal range grows as the caret
    // travels and never shrinks.
    gtk_adjustment_configure(hadj_, left, 0, std::max({wide, left + textWidth, caretX + textWidth}), painter_.charWidth(),
                             textWidth / 2, textWidth);
    syncing_ = false;
}

// The callback runs last, when the bars already agree with the model, and may be empty. Unlike
// linesReplaced, this updates the bars at once.
void EditorView::refresh() {
    syncScrollBars();
    gtk_widget_queue_draw(area_);
    if (afterChange_) afterChange_();
}

// Takes the new size from the signal's argument; both the page height and the visible text width
// depend on it.
void EditorView::onSizeAllocate(GtkAllocation* allocation) {
    core_.model().setPageHeight(std::max(1, allocation->height / painter_.lineHeight()));
    syncScrollBars();
}

// --- Input ------------------------------------------------------------------------------

bool EditorView::runCommand(Command command) {
    // Clipboard commands are carried out by the view, since the model knows nothing of GTK's
    // clipboard. They count as done even when there was nothing to copy or paste.
    switch (command) {
    case Command::Copy: copy(); return true;
    case Command::Cut: cut(); return true;
    case Command::Paste: paste(); return true;
    default: break;
    }
    // The view is refreshed even when the model reports that nothing was done, so the after-change
    // callback runs either way.
    const bool done = core_.model().execute(command);
    refresh();
    return done;
}

// A key goes through up to three stages: the key table, then the input method, and if neither
// takes it, FALSE leaves it to GTK's own handling.
gboolean EditorView::onKeyPress(GdkEventKey* event) {
    const KeyPress press = translateKey(*event);
    // Keys of the key table first, so that Ctrl and Alt combinations never
    // reach the input method as text; everything else is typing.
    if (press.key != Key::None) {
        if (const auto command = keys_.find(press.key, press.modifiers)) {
            // Completion keys are taken whatever they do: Ctrl+Space and
            // Shift+Space never type a blank.
            if (*command == Command::CompletionExecute) {
                completion_.execute();
            } else if (*command == Command::AutoCompletionExecute) {
                if (expansion_.execute(core_.model())) refresh();
            } else {
                runCommand(*command);
            }
            return TRUE;
        }
    }
    if (gtk_im_context_filter_keypress(im_.get(), event)) return TRUE;
    return FALSE;
}

void EditorView::onCommit(const char* text) {
    core_.model().typeText(text);
    refresh();
}

gboolean EditorView::onButtonPress(GdkEventButton* event) {
    // Comes before any button is told apart, so a press of any button gives the text the keyboard.
    gtk_widget_grab_focus(area_);
    if (event->button == 3) {
        // Without a menu the press is still taken and nothing opens.
        if (GtkWidget* menu = popup_ ? popup_() : nullptr)
            gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, nullptr, nullptr, event->button, event->time);
        return TRUE;
    }
    if (event->button != 1) return FALSE;
    const auto [line, column] = hit(event->x, event->y);
    const GutterLayout gutter = painter_.gutter(core_.model().document().lineCount());
    if (event->x >= gutter.foldingLeft() && event->x < gutter.total()) {
        // The fold area: a click on a block's mark folds or unfolds it.
        if (event->type == GDK_BUTTON_PRESS) core_.model().toggleFold(line);
        refresh();
        return TRUE;
    }
    // By the time this event comes, the second plain press has already moved the caret to the same
    // spot; the word is then selected around it. A triple click matches neither branch and only
    // refreshes.
    if (event->type == GDK_2BUTTON_PRESS) {
        core_.selectWordAt(line, column);
    } else if (event->type == GDK_BUTTON_PRESS) {
        core_.model().moveCaretTo(line, column, (event->state & GDK_SHIFT_MASK) != 0);
    }
    refresh();
    return TRUE;
}

gboolean EditorView::onMotion(GdkEventMotion* event) {
    if (!(event->state & GDK_BUTTON1_MASK)) return FALSE;
    const auto [line, column] = hit(event->x, event->y);
    // Passes the same true as a Shift-click, so a drag carries on from where the press put the
    // caret.
    core_.model().moveCaretTo(line, column, true);
    refresh();
    return TRUE;
}

gboolean EditorView::onScroll(GdkEventScroll* event) {
    const double step = event->direction == GDK_SCROLL_UP ? -kWheelLines : event->direction == GDK_SCROLL_DOWN ? kWheelLines : 0;
    // Sideways scrolling is not handled here and is passed on.
    if (step == 0) return FALSE;
    const double upper = gtk_adjustment_get_upper(vadj_) - gtk_adjustment_get_page_size(vadj_);
    // Limited to the greatest value the bar can take: from row 98 with a limit of 99, one notch
    // down stops at 99. The model is not touched here; the value-changed handler moves its top
    // line.
    gtk_adjustment_set_value(vadj_, std::clamp(gtk_adjustment_get_value(vadj_) + step, 0.0, std::max(0.0, upper)));
    return TRUE;
}

// --- Menu commands ----------------------------------------------------------------------

// The clipboard keeps the mode the text was copied in, so that a column
// block or whole lines paste back as such; other programs see plain text.
void EditorView::copy() {
    // With no selection the clipboard keeps what it held, where an empty copy would wipe it.
    if (!core_.model().hasSelection()) return;
    putOnClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), {core_.model().copy(), core_.model().selectionMode()});
}

void EditorView::cut() {
    if (!core_.model().hasSelection()) return;
    // Read before cut(), because the selection whose mode is wanted is deleted by it.
    const SelectionMode mode = core_.model().selectionMode();
    putOnClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), {core_.model().cut(), mode});
    refresh();
}

void EditorView::paste() {
    const auto content = takeFromClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    // Nothing usable on the clipboard leaves the text and the selection as they were.
    if (!content) return;
    core_.model().paste(content->text, content->copiedAs);
    refresh();
}

// Deletes the selected text, despite the name, and leaves the clipboard alone.
void EditorView::clearSelection() {
    core_.model().deleteSelection();
    refresh();
}

// A save alters no line's text, so the scroll bars needn't be marked stale.
void EditorView::changeStatesMarked() { gtk_widget_queue_draw(area_); }

void EditorView::selectAll() {
    core_.model().selectAll();
    refresh();
}

// Lines restored by the model are reported through linesReplaced, which only marks the bars stale;
// refresh brings them up to date at once and follows the caret.
void EditorView::undo() {
    core_.model().undo();
    refresh();
}

void EditorView::redo() {
    core_.model().redo();
    refresh();
}

}  // namespace vemra::editor
