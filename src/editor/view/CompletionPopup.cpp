// The completion pop-up: placement under the caret, its keys, mouse and painting.
#include "editor/view/CompletionPopup.h"

#include <gdk/gdkkeysyms.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "editor/core/Utf8.h"
#include "editor/view/EditorView.h"
#include "editor/view/GdkDrawing.h"
#include "system/ValidUtf8.h"
#include "widgets/GHandle.h"
#include "widgets/Signal.h"

namespace vemra::editor {

using widgets::connectSignal;

namespace {

// The design width, scaled like every window to the screen's resolution.
int scaledWidth(GdkScreen* screen) {
    // GDK reports a resolution of -1 when none is set, and the width then stays unscaled. At 120
    // dpi the factor is 120 / 96 = 1.25, so a design width of 200 would become 250 pixels.
    const double dpi = gdk_screen_get_resolution(screen);
    return static_cast<int>(std::lround(CompletionPopup::kWidth * (dpi > 0 ? dpi / 96.0 : 1.0)));
}

}  // namespace

// No widget is made here. The window is built the first time execute() has a list to show, and is
// then kept and reused.
CompletionPopup::CompletionPopup(EditorView& view) : view_(view) {}

// A null window_ means the list was never shown. A grab still held is given back before its window
// is destroyed.
CompletionPopup::~CompletionPopup() {
    if (!window_) return;
    if (open_) gtk_grab_remove(window_);
    gtk_widget_destroy(window_);
}

// Read from the view on each call, so bounds checks follow a word list that has changed while the
// pop-up is open.
size_t CompletionPopup::count() const { return view_.completionWords().size(); }

// Runs once, before the first opening. Everything that needs a widget, from the row height to the
// signal handlers, is set up here, so list_ and scroll_ must not be used unchecked before it.
void CompletionPopup::build() {
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_widget_set_name(window_, "CompletionPopup");
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_OUT);
    GtkWidget* box = gtk_hbox_new(FALSE, 0);
    list_ = gtk_drawing_area_new();
    gtk_widget_add_events(list_, GDK_BUTTON_PRESS_MASK | GDK_SCROLL_MASK);
    // The adjustment counts rows, not pixels: one step is one word and a page is kRows words. The
    // upper bound of 1 is a placeholder that execute() replaces at each opening.
    scroll_ = GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 1, kRows, kRows));
    GtkWidget* bar = gtk_vscrollbar_new(scroll_);
    gtk_box_pack_start(GTK_BOX(box), list_, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(frame), box);
    gtk_container_add(GTK_CONTAINER(window_), frame);

    // Rows as high as the list's own font needs.
    widgets::GObjectRef<PangoLayout> layout =
        widgets::GObjectRef<PangoLayout>::adopt(gtk_widget_create_pango_layout(list_, "Ay"));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    // Two pixels more than the text needs. onExpose() draws each word one pixel down, which leaves
    // one pixel above and one below.
    rowHeight_ = h + 2;
    gtk_widget_set_size_request(list_, -1, kRows * rowHeight_);
    gtk_widget_set_size_request(window_, scaledWidth(gtk_widget_get_screen(window_)), -1);

    connectSignal<gboolean(GtkWidget*, GdkEventExpose*)>(list_, "expose-event",
                                                         [this](GtkWidget*, GdkEventExpose* e) { return onExpose(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(window_, "key-press-event",
                                                      [this](GtkWidget*, GdkEventKey* e) { return onKey(e); });
    // Releases belong to the editor as much as the presses it was given.
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(window_, "key-release-event", [this](GtkWidget*, GdkEventKey* e) {
        gtk_widget_event(view_.textArea(), reinterpret_cast<GdkEvent*>(e));
        return TRUE;
    });
    // Clicks anywhere in the program's windows come here while the grab holds.
    connectSignal<gboolean(GtkWidget*, GdkEventButton*)>(window_, "button-press-event",
                                                         [this](GtkWidget*, GdkEventButton* e) { return onButton(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventScroll*)>(list_, "scroll-event", [this](GtkWidget*, GdkEventScroll* e) {
        const double step = e->direction == GDK_SCROLL_UP ? -3 : e->direction == GDK_SCROLL_DOWN ? 3 : 0;
        // The highest useful value is the one that puts the last word in the bottom row: 25 words
        // with a page of 10 give 15. A list shorter than a page gives a negative number, which is
        // raised to 0 below so that the clamp's bounds stay in order.
        const double upper = gtk_adjustment_get_upper(scroll_) - gtk_adjustment_get_page_size(scroll_);
        gtk_adjustment_set_value(scroll_, std::clamp(gtk_adjustment_get_value(scroll_) + step, 0.0, std::max(0.0, upper)));
        return TRUE;
    });
    // The wheel and the scroll bar change only the adjustment, and top_ follows it here. They
    // leave the selection alone, which may therefore scroll out of sight.
    connectSignal<void(GtkAdjustment*)>(scroll_, "value-changed", [this](GtkAdjustment* a) {
        top_ = static_cast<size_t>(std::max(0.0, gtk_adjustment_get_value(a)));
        gtk_widget_queue_draw(list_);
    });
}

// --- Opening and closing ------------------------------------------------------------------

void CompletionPopup::execute() {
    EditorModel& model = view_.model();
    const auto& words = view_.completionWords();
    // With the list already showing, a second call only matches the selection to the text again.
    // Going on would add a second grab, which the single removal in close() would not undo.
    if (open_) {
        completion_.follow(model, words);
        showSelection();
        return;
    }
    switch (completion_.execute(model, words)) {
    case Completion::Outcome::Nothing: return;
    case Completion::Outcome::Accepted: view_.refresh(); return;
    case Completion::Outcome::Open: break;
    }
    if (!window_) build();
    // The selected entry opens at the top of the list, with what follows it below.
    top_ = completion_.selected().value_or(0);
    // The new range must be in place before showSelection() sets a value, because GTK clamps
    // values to the range, and the previous list may have been shorter.
    gtk_adjustment_configure(scroll_, 0, 0, static_cast<double>(count()), 1, kRows, kRows);
    showSelection();
    place();
    gtk_widget_show_all(window_);
    gtk_grab_add(window_);
    open_ = true;
}

void CompletionPopup::place() {
    GtkWidget* area = view_.textArea();
    const Position caret = view_.model().caret();
    const auto [cx, cy] = view_.pointOf(caret.line, view_.model().caretColumn());
    int ox = 0, oy = 0;
    gdk_window_get_origin(gtk_widget_get_window(area), &ox, &oy);
    GtkRequisition size;
    gtk_widget_size_request(window_, &size);

    GdkScreen* screen = gtk_widget_get_screen(area);
    GdkRectangle monitor;
    gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_point(screen, ox + cx, oy + cy), &monitor);
    const int lineBottom = oy + cy + view_.painter().lineHeight();
    int x = ox + cx;
    int y = lineBottom + 1;
    // Where the screen ends below the line, the list goes above it.
    if (y + size.height > monitor.y + monitor.height) y = std::max(monitor.y, oy + cy - 1 - size.height);
    // Pushes the window left until it fits: on a monitor 1000 wide starting at 0, a list 300 wide
    // with the caret at 900 moves to 700. The outer max comes last, so a list wider than the
    // monitor keeps its left edge visible.
    x = std::max(monitor.x, std::min(x, monitor.x + monitor.width - size.width));
    gtk_window_move(GTK_WINDOW(window_), x, y);
}

void CompletionPopup::close() {
    // Makes repeated calls harmless and keeps grab removals paired with the one made in execute().
    if (!open_) return;
    open_ = false;
    gtk_grab_remove(window_);
    gtk_widget_hide(window_);
}

// Shared by the keys and the double click. leftPartOnly is true when Shift was held with the key;
// the mouse passes false.
void CompletionPopup::accept(bool leftPartOnly) {
    completion_.accept(view_.model(), view_.completionWords(), leftPartOnly);
    close();
    view_.refresh();
    view_.grabFocus();
}

// --- Selection ---------------------------------------------------------------------------

void CompletionPopup::showSelection() {
    const size_t n = count();
    if (const auto s = completion_.selected(); s && *s < n) {
        if (*s < top_) top_ = *s;
        // Scrolls just far enough to make the selection the bottom row. With ten rows, top_ at 0
        // and entry 12 selected, top_ becomes 3 and rows 3 to 12 show.
        if (*s >= top_ + kRows) top_ = *s + 1 - kRows;
    }
    top_ = std::min(top_, n > static_cast<size_t>(kRows) ? n - kRows : 0);
    // This may come back through value-changed, which stores the same top_. When the value does
    // not change no signal comes, so the redraw below is still needed to move the highlight.
    if (scroll_) gtk_adjustment_set_value(scroll_, static_cast<double>(top_));
    if (list_) gtk_widget_queue_draw(list_);
}

void CompletionPopup::moveSelection(int64_t by, bool absolute) {
    const auto n = static_cast<int64_t>(count());
    // An empty list would give the clamp below an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (n == 0) return;
    const auto s = completion_.selected();
    // With nothing selected, a relative move in either direction picks the first entry. The sum is
    // signed so that Up from entry 0 gives -1 and is clamped back to 0.
    int64_t to = absolute ? by : s ? static_cast<int64_t>(*s) + by : 0;
    to = std::clamp<int64_t>(to, 0, n - 1);
    completion_.select(static_cast<size_t>(to));
    showSelection();
}

// --- Input -------------------------------------------------------------------------------

gboolean CompletionPopup::onKey(GdkEventKey* event) {
    // With Ctrl or Alt held, even arrows and Enter go to the editor. Shift does not count here, so
    // Shift+Tab, which arrives as ISO_Left_Tab, still accepts.
    const bool plain = (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) == 0;
    const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
    if (plain) {
        switch (event->keyval) {
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up: moveSelection(-1, false); return TRUE;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down: moveSelection(1, false); return TRUE;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up: moveSelection(-kRows, false); return TRUE;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down: moveSelection(kRows, false); return TRUE;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home: moveSelection(0, true); return TRUE;
        case GDK_KEY_End:
        case GDK_KEY_KP_End: moveSelection(static_cast<int64_t>(count()) - 1, true); return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab: accept(shift); return TRUE;
        case GDK_KEY_Escape: close(); return TRUE;
        default: break;
        }
    }
    // Everything else is the editor's: typing, Backspace, caret moves, shortcuts.
    const Line line = view_.model().caret().line;
    // Taken before the key is forwarded, to tell afterwards whether it did anything. A key that
    // changes neither text nor caret, such as Shift alone, leaves the list as it is.
    const uint64_t version = view_.lines().version();
    const Position caret = view_.model().caret();
    gtk_widget_event(view_.textArea(), reinterpret_cast<GdkEvent*>(event));
    // open_ is tested again because handling the key may have closed the list.
    if (open_ && (view_.lines().version() != version || view_.model().caret() != caret)) afterForwardedKey(line);
    return TRUE;
}

void CompletionPopup::afterForwardedKey(Line line) {
    // The list belongs to the word being typed: leaving its line, or typing
    // (or moving to) something that is no identifier character, ends it.
    const EditorModel& model = view_.model();
    const Position caret = model.caret();
    // At byte 0 there is no character before the caret to test, and the line must exist before its
    // text is read below.
    if (caret.line != line || model.caretBeyond() > 0 || caret.byte == Byte(0) || !model.document().hasLine(caret.line)) {
        close();
        return;
    }
    const std::string_view text = model.document().lineText(caret.line);
    // The character before the caret decides: after "foo" the list stays, after "foo " it closes.
    // Stepping back to a boundary classes a multi-byte character as a whole.
    if (utf8::classAt(text, utf8::previousBoundary(text, caret.byte)) != utf8::CharClass::Word) {
        close();
        return;
    }
    completion_.follow(model, view_.completionWords());
    showSelection();
}

gboolean CompletionPopup::onButton(GdkEventButton* event) {
    // A click in the list travels up to this handler with event->window still naming the list's
    // own window, so its y counts from the top of the list.
    if (event->window != gtk_widget_get_window(list_)) {
        // Outside the list (the scroll bar handles its own clicks): the list goes.
        GdkWindow* own = gtk_widget_get_window(window_);
        if (gdk_window_get_toplevel(event->window) != own) close();
        return TRUE;
    }
    // With rows 20 pixels high and top_ at 5, a click at y = 45 falls in visible row 2, which is
    // entry 7. Below the last word the row is past the end and the click is ignored.
    const auto row = top_ + static_cast<size_t>(std::max(0.0, event->y) / rowHeight_);
    if (row >= count()) return TRUE;
    completion_.select(row);
    showSelection();
    // GDK sends ordinary presses before the double-click event, so the entry is already selected
    // by the time it is accepted.
    if (event->type == GDK_2BUTTON_PRESS) accept(false);
    return TRUE;
}

// --- Painting ----------------------------------------------------------------------------

gboolean CompletionPopup::onExpose(GdkEventExpose* event) {
    ++exposures_;
    GtkStyle* style = gtk_widget_get_style(list_);
    GtkAllocation a;
    gtk_widget_get_allocation(list_, &a);
    const CairoContext context = cairoForExpose(list_, event);
    cairo_t* cr = context.get();
    setColour(cr, rgbOf(style->base[GTK_STATE_NORMAL]));
    cairo_paint(cr);

    widgets::GObjectRef<PangoLayout> layout =
        widgets::GObjectRef<PangoLayout>::adopt(gtk_widget_create_pango_layout(list_, nullptr));
    // Pango measures in units of 1/PANGO_SCALE pixel. Four pixels are left for margins, and the
    // minimum of 1 matters because a negative width would turn ellipsizing off.
    pango_layout_set_width(layout.get(), std::max(1, a.width - 4) * PANGO_SCALE);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    const auto& words = view_.completionWords();
    const auto selected = completion_.selected();
    // Stops at the end of the words as well as at the last row, so a short list leaves plain
    // background below it.
    for (int r = 0; r < kRows && top_ + static_cast<size_t>(r) < words.size(); ++r) {
        const size_t i = top_ + static_cast<size_t>(r);
        const int y = r * rowHeight_;
        const bool isSelected = selected && *selected == i;
        if (isSelected) {
            setColour(cr, rgbOf(style->base[GTK_STATE_SELECTED]));
            cairo_rectangle(cr, 0, y, a.width, rowHeight_);
            cairo_fill(cr);
        }
        // Pango takes only valid UTF-8; a word list from any file may hold other bytes.
        const std::string valid = validUtf8(words[i]);
        pango_layout_set_text(layout.get(), valid.data(), static_cast<int>(valid.size()));
        setColour(cr, rgbOf(isSelected ? style->text[GTK_STATE_SELECTED] : style->text[GTK_STATE_NORMAL]));
        cairo_move_to(cr, 2, y + 1);
        pango_cairo_show_layout(cr, layout.get());
    }
    return TRUE;
}

}  // namespace vemra::editor
