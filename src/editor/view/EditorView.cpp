// The editor widget: events in, model commands, drawing out.
#include "editor/view/EditorView.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/core/Utf8.h"
#include "editor/view/ClipboardText.h"
#include "editor/view/GdkDrawing.h"
#include "system/ValidUtf8.h"
#include "widgets/Signal.h"

namespace vemra::editor {

using widgets::connectSignal;

namespace {

constexpr int kWheelLines = 3;

}  // namespace

EditorView::EditorView()
    : highlighter_(model_.document()),
      keys_(KeyTable::standard()),
      table_(widgets::GObjectRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_table_new(2, 2, FALSE))))),
      area_(gtk_drawing_area_new()),
      vadj_(GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 1, 10, 1))),
      hadj_(GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 10, 100, 1))),
      im_(widgets::GObjectRef<GtkIMContext>::adopt(gtk_im_multicontext_new())) {
    lines().addListener(&highlighter_);
    lines().addListener(&marks_);
    lines().addListener(this);

    gtk_widget_set_can_focus(area_, TRUE);
    gtk_widget_add_events(area_, GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_BUTTON1_MOTION_MASK | GDK_SCROLL_MASK | GDK_FOCUS_CHANGE_MASK);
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
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(area_, "key-release-event", [this](GtkWidget*, GdkEventKey* e) {
        return gtk_im_context_filter_keypress(im_.get(), e);
    });
    connectSignal<gboolean(GtkWidget*, GdkEventButton*)>(
        area_, "button-press-event", [this](GtkWidget*, GdkEventButton* e) { return onButtonPress(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventMotion*)>(area_, "motion-notify-event",
                                                         [this](GtkWidget*, GdkEventMotion* e) { return onMotion(e); });
    connectSignal<gboolean(GtkWidget*, GdkEventScroll*)>(area_, "scroll-event",
                                                         [this](GtkWidget*, GdkEventScroll* e) { return onScroll(e); });
    gtk_widget_set_has_tooltip(area_, TRUE);
    connectSignal<gboolean(GtkWidget*, gint, gint, gboolean, GtkTooltip*)>(
        area_, "query-tooltip", [this](GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tip) -> gboolean {
            if (keyboard) return FALSE;
            const std::string text = markTextAt(x, y);
            if (text.empty()) return FALSE;
            gtk_tooltip_set_text(tip, validUtf8(text).c_str());
            return TRUE;
        });
    connectSignal<void(GtkWidget*, GtkAllocation*)>(area_, "size-allocate",
                                                    [this](GtkWidget*, GtkAllocation* a) { onSizeAllocate(a); });
    connectSignal<void(GtkWidget*)>(area_, "realize", [this](GtkWidget* w) {
        gtk_im_context_set_client_window(im_.get(), gtk_widget_get_window(w));
    });
    connectSignal<void(GtkWidget*)>(area_, "unrealize", [this](GtkWidget*) {
        gtk_im_context_set_client_window(im_.get(), nullptr);
    });
    connectSignal<gboolean(GtkWidget*, GdkEventFocus*)>(area_, "focus-in-event", [this](GtkWidget*, GdkEventFocus*) {
        gtk_im_context_focus_in(im_.get());
        gtk_widget_queue_draw(area_);
        return FALSE;
    });
    connectSignal<gboolean(GtkWidget*, GdkEventFocus*)>(area_, "focus-out-event", [this](GtkWidget*, GdkEventFocus*) {
        completion_.close();
        gtk_im_context_focus_out(im_.get());
        gtk_widget_queue_draw(area_);
        return FALSE;
    });
    connectSignal<void(GtkIMContext*, const char*)>(im_.get(), "commit",
                                                    [this](GtkIMContext*, const char* s) { onCommit(s); });
    connectSignal<void(GtkAdjustment*)>(vadj_, "value-changed", [this](GtkAdjustment* a) {
        if (syncing_) return;
        model_.setTopLine(model_.lineAtRow(static_cast<int64_t>(gtk_adjustment_get_value(a))));
        gtk_widget_queue_draw(area_);
    });
    connectSignal<void(GtkAdjustment*)>(hadj_, "value-changed", [this](GtkAdjustment*) {
        if (!syncing_) gtk_widget_queue_draw(area_);
    });
    applyFont();
}

EditorView::~EditorView() {
    lines().removeListener(this);
    lines().removeListener(&marks_);
    lines().removeListener(&highlighter_);
    // Destroying the table takes the area with it (its handlers hold `this`);
    // the members' references then free the table and the input method.
    gtk_widget_destroy(widget());
}

// --- Font ---------------------------------------------------------------------------

int EditorView::fontSize() const { return static_cast<int>(std::lround(pixelHeight_ * 72.0 / 96.0)); }

void EditorView::setFontSize(int points) {
    // Sizes are whole points; the pixel height is kept so that reading the
    // size back gives the same number (15 px reads as 11 pt, 11 pt is 15 px).
    pixelHeight_ = static_cast<int>(std::lround(points * 96.0 / 72.0));
    applyFont();
    refresh();
}

void EditorView::applyFont() {
    painter_.setFont(gtk_widget_get_pango_context(area_), pixelHeight_);
    GtkAllocation a;
    gtk_widget_get_allocation(area_, &a);
    model_.setPageHeight(std::max(1, a.height / painter_.lineHeight()));
}

// --- Geometry -------------------------------------------------------------------------

int EditorView::gutterWidth() const { return painter_.gutter(model_.document().lineCount()).total(); }

std::pair<Line, Column> EditorView::hit(double x, double y) const {
    const double textX = x - gutterWidth() - 2 + gtk_adjustment_get_value(hadj_);
    const int64_t col = std::max<int64_t>(0, std::lround(textX / painter_.charWidth()));
    return {lineAtY(y), Column(col)};
}

Line EditorView::lineAtY(double y) const {
    const int64_t row = static_cast<int64_t>(std::floor(std::max(0.0, y) / painter_.lineHeight()));
    return model_.lineAtRow(model_.rowOf(model_.topLine()) + row);
}

std::pair<int, int> EditorView::pointOf(Line line, Column column) const {
    const int x = gutterWidth() + 2 + static_cast<int>(column.value * painter_.charWidth() - gtk_adjustment_get_value(hadj_));
    const int y = static_cast<int>((model_.rowOf(line) - model_.rowOf(model_.topLine())) * painter_.lineHeight());
    return {x, y};
}

// --- Drawing ---------------------------------------------------------------------------

gboolean EditorView::onExpose(GdkEventExpose* event) {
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

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    const Document& doc = model_.document();
    const GutterLayout gutter = painter_.gutter(doc.lineCount());
    const int lh = painter_.lineHeight();
    const Column firstColumn(static_cast<int64_t>(gtk_adjustment_get_value(hadj_)) / painter_.charWidth());
    const int64_t topRow = model_.rowOf(model_.topLine());
    const int64_t rows = a.height / lh + 1;
    const int64_t columns = painter_.columnsIn(gutter, a.width);
    const auto brackets = model_.bracketHighlight();
    const Position selFrom = model_.selectionStart(), selTo = model_.selectionEnd();
    // Asked once: in column mode both need the display columns of caret and anchor.
    const bool selected = model_.hasSelection();
    const SelectionMode selMode = model_.selectionMode();
    const ColumnBlock block = selected && selMode == SelectionMode::Column ? model_.columnBlock() : ColumnBlock{};

    std::vector<StyleRun> runs;
    int64_t row = 0;
    // A text without lines still shows the caret's line, numbered 1.
    const Line shownEnd(std::max<int64_t>(doc.lineCount(), 1));
    for (; row < rows; ++row) {
        // Rows are shown lines: a folded block is its first line, and the
        // numbers of the lines it hides are skipped.
        const Line line = model_.lineAtRow(topRow + row);
        if (line >= shownEnd) break;
        PaintedLine pl;
        pl.number = line.value + 1;
        if (!doc.hasLine(line)) {
            painter_.paint(cr, pl, gutter, static_cast<int>(row * lh), a.width, firstColumn, theme);
            continue;
        }
        pl.text = doc.lineText(line);
        // Only the drawn part of the line is coloured: on a line of
        // megabytes the runs of the rest would cost far more than the drawing.
        const LinePainter::Visible visible = LinePainter::visiblePart(pl.text, firstColumn, columns);
        pl.visible = &visible;
        highlighter_.runs(line, runs, visible.firstByte - (visible.leadingColumns > 0 ? 1 : 0), visible.endByte);
        pl.runs = &runs;
        pl.state = doc.changeState(line);
        pl.foldMark = model_.foldRegions().markOf(line);
        pl.folded = model_.folds().at(line) != nullptr;
        pl.foldMark.starts = pl.foldMark.starts || pl.folded;
        if (selected && line >= selFrom.line && line <= selTo.line) {
            if (selMode == SelectionMode::Column) {
                // The rectangle, also where a short line leaves it empty.
                const auto [from, to] = block.bytesOn(pl.text);
                if (to > from) pl.selection = std::make_pair(from, to);
                pl.selectionColumns = std::make_pair(block.left, block.right);
            } else {
                const bool whole = selMode == SelectionMode::Line;
                const Byte from = line == selFrom.line && !whole ? selFrom.byte : Byte(0);
                const Byte to = line == selTo.line && !whole ? selTo.byte : utf8::endOf(pl.text) + 1;
                if (to > from) pl.selection = std::make_pair(from, to);
            }
        }
        if (brackets) {
            for (const Position& p : {brackets->bracket, brackets->match})
                if (p.line == line) pl.boldBytes.push_back(p.byte);
        }
        pl.bookmark = model_.bookmarks().shownOn(line);
        for (const auto& m : model_.wordMarkup().matchesIn(pl.text, visible.firstByte, visible.endByte))
            pl.markup.emplace_back(m.from, m.to);
        if (!marks_.empty()) fillMarks(pl, line);
        const auto f = std::lower_bound(found_.begin(), found_.end(), line,
                                        [](const FoundRange& r, Line l) { return r.line < l; });
        // Ranges found before an edit may reach past the line until they are found again.
        for (auto r = f; r != found_.end() && r->line == line; ++r)
            if (r->begin < utf8::endOf(pl.text)) pl.found.emplace_back(r->begin, std::min(r->end, utf8::endOf(pl.text)));
        painter_.paint(cr, pl, gutter, static_cast<int>(row * lh), a.width, firstColumn, theme);
    }
    // Below the last line the gutter continues, empty.
    if (row * lh < a.height) {
        cairo_set_source_rgb(cr, theme.buttonFace.red / 255.0, theme.buttonFace.green / 255.0, theme.buttonFace.blue / 255.0);
        cairo_rectangle(cr, 0, row * lh, gutter.total(), a.height - row * lh);
        cairo_fill(cr);
    }

    // The caret: a bar in insert mode, a block in overwrite mode.
    if (gtk_widget_has_focus(area_)) {
        const auto [x, y] = pointOf(model_.caret().line, model_.caretColumn());
        if (x >= gutter.total()) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            if (model_.insertMode())
                cairo_rectangle(cr, x, y, 2, lh);
            else
                cairo_rectangle(cr, x, y + lh - 3, painter_.charWidth(), 3);
            cairo_fill(cr);
        }
    }
    return TRUE;
}

std::pair<Column, Column> EditorView::markColumns(std::string_view text, const CompilerMark& mark) {
    const auto [from, to] = CompilerMarks::extent(text, mark.byte);
    const Column fromColumn = utf8::columnAt(text, from);
    return {fromColumn, to > from ? utf8::columnAt(text, to) : fromColumn + 1};
}

void EditorView::fillMarks(PaintedLine& pl, Line line) const {
    for (const CompilerMark* m : marks_.onLine(line)) {
        const auto [from, to] = markColumns(pl.text, *m);
        pl.wavy.push_back({from, to, m->kind == CompilerMark::Kind::Error});
    }
}

void EditorView::setFoundRanges(FoundRanges ranges) {
    found_ = std::move(ranges);
    gtk_widget_queue_draw(area_);
}

void EditorView::setCompilerMarks(std::vector<CompilerMark> marks) {
    marks_.set(std::move(marks));
    gtk_widget_queue_draw(area_);
}

std::string EditorView::markTextAt(double x, double y) const {
    if (marks_.empty() || y < 0) return {};
    const Line line = lineAtY(y);
    if (!model_.document().hasLine(line)) return {};
    const double textX = x - gutterWidth() - 2 + gtk_adjustment_get_value(hadj_);
    if (textX < 0) return {};
    const Column column(static_cast<int64_t>(textX / painter_.charWidth()));
    const std::string_view text = model_.document().lineText(line);
    std::string found;
    for (const CompilerMark* m : marks_.onLine(line)) {
        const auto [from, to] = markColumns(text, *m);
        if (column < from || column >= to) continue;
        // Two marks on one word (an error and the warning beside it) show both.
        if (!found.empty()) found += "\n";
        found += m->text;
    }
    return found;
}

void EditorView::linesReplaced(Line, int64_t, int64_t) {
    // Changes made by the program (a file loaded, a fragment put in line by
    // line) come here too: the scroll bars catch up once, before the next
    // drawing, not at every line changed.
    scrollBarsStale_ = true;
    gtk_widget_queue_draw(area_);
}

void EditorView::syncScrollBars() {
    scrollBarsStale_ = false;
    syncing_ = true;
    GtkAllocation a;
    gtk_widget_get_allocation(area_, &a);
    const double lines = static_cast<double>(model_.rowCount());
    const double page = static_cast<double>(model_.pageHeight());
    // Scrolling past the end by a page keeps the last line reachable at the top.
    gtk_adjustment_configure(vadj_, static_cast<double>(model_.rowOf(model_.topLine())), 0, lines + page - 1, 1,
                             std::max(1.0, page - 1), page);
    const double textWidth = std::max(1, a.width - gutterWidth());
    const double wide = gtk_adjustment_get_upper(hadj_);
    const double caretX = static_cast<double>(model_.caretColumn().value * painter_.charWidth());
    double left = gtk_adjustment_get_value(hadj_);
    const double margin = painter_.charWidth() * 2.0;
    if (caretX < left) left = std::max(0.0, caretX - margin);
    if (caretX + margin > left + textWidth) left = caretX + margin - textWidth;
    gtk_adjustment_configure(hadj_, left, 0, std::max({wide, left + textWidth, caretX + textWidth}), painter_.charWidth(),
                             textWidth / 2, textWidth);
    syncing_ = false;
}

void EditorView::refresh() {
    syncScrollBars();
    gtk_widget_queue_draw(area_);
    if (afterChange_) afterChange_();
}

void EditorView::onSizeAllocate(GtkAllocation* allocation) {
    model_.setPageHeight(std::max(1, allocation->height / painter_.lineHeight()));
    syncScrollBars();
}

// --- Input ------------------------------------------------------------------------------

bool EditorView::runCommand(Command command) {
    switch (command) {
        case Command::Copy: copy(); return true;
        case Command::Cut: cut(); return true;
        case Command::Paste: paste(); return true;
        default: break;
    }
    const bool done = model_.execute(command);
    refresh();
    return done;
}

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
                if (expansion_.execute(model_)) refresh();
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
    model_.typeText(text);
    refresh();
}

gboolean EditorView::onButtonPress(GdkEventButton* event) {
    gtk_widget_grab_focus(area_);
    if (event->button == 3) {
        if (GtkWidget* menu = popup_ ? popup_() : nullptr)
            gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, nullptr, nullptr, event->button, event->time);
        return TRUE;
    }
    if (event->button != 1) return FALSE;
    const auto [line, column] = hit(event->x, event->y);
    const GutterLayout gutter = painter_.gutter(model_.document().lineCount());
    if (event->x >= gutter.foldingLeft() && event->x < gutter.total()) {
        // The fold area: a click on a block's mark folds or unfolds it.
        if (event->type == GDK_BUTTON_PRESS) model_.toggleFold(line);
        refresh();
        return TRUE;
    }
    if (event->type == GDK_2BUTTON_PRESS) {
        selectWordAt(line, column);
    } else if (event->type == GDK_BUTTON_PRESS) {
        model_.moveCaretTo(line, column, (event->state & GDK_SHIFT_MASK) != 0);
    }
    refresh();
    return TRUE;
}

gboolean EditorView::onMotion(GdkEventMotion* event) {
    if (!(event->state & GDK_BUTTON1_MASK)) return FALSE;
    const auto [line, column] = hit(event->x, event->y);
    model_.moveCaretTo(line, column, true);
    refresh();
    return TRUE;
}

gboolean EditorView::onScroll(GdkEventScroll* event) {
    const double step = event->direction == GDK_SCROLL_UP ? -kWheelLines : event->direction == GDK_SCROLL_DOWN ? kWheelLines : 0;
    if (step == 0) return FALSE;
    const double upper = gtk_adjustment_get_upper(vadj_) - gtk_adjustment_get_page_size(vadj_);
    gtk_adjustment_set_value(vadj_, std::clamp(gtk_adjustment_get_value(vadj_) + step, 0.0, std::max(0.0, upper)));
    return TRUE;
}

void EditorView::selectWordAt(Line line, Column column) {
    const Document& doc = model_.document();
    if (doc.lineCount() == 0) return;
    line = std::min(line, doc.endLine() - 1);
    const std::string_view text = doc.lineText(line);
    const Byte end = utf8::endOf(text);
    const auto hitByte = utf8::byteAtColumn(text, column);
    if (hitByte.beyond > 0 || hitByte.byte >= end) {
        model_.moveCaretTo(line, column, false);
        return;
    }
    const auto cls = utf8::classAt(text, hitByte.byte);
    Byte from = hitByte.byte, to = hitByte.byte;
    while (from > Byte(0)) {
        const Byte prev = utf8::previousBoundary(text, from);
        if (utf8::classAt(text, prev) != cls) break;
        from = prev;
    }
    while (to < end && utf8::classAt(text, to) == cls) to = utf8::nextBoundary(text, to);
    model_.setSelection({line, from}, {line, to});
}

// --- Menu commands ----------------------------------------------------------------------

// The clipboard keeps the mode the text was copied in, so that a column
// block or whole lines paste back as such; other programs see plain text.
void EditorView::copy() {
    if (!model_.hasSelection()) return;
    putOnClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), {model_.copy(), model_.selectionMode()});
}

void EditorView::cut() {
    if (!model_.hasSelection()) return;
    const SelectionMode mode = model_.selectionMode();
    putOnClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), {model_.cut(), mode});
    refresh();
}

void EditorView::paste() {
    const auto content = takeFromClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    if (!content) return;
    model_.paste(content->text, content->copiedAs);
    refresh();
}

void EditorView::clearSelection() {
    model_.deleteSelection();
    refresh();
}

void EditorView::changeStatesMarked() { gtk_widget_queue_draw(area_); }

void EditorView::selectAll() {
    model_.selectAll();
    refresh();
}

void EditorView::undo() {
    model_.undo();
    refresh();
}

void EditorView::redo() {
    model_.redo();
    refresh();
}

}  // namespace vemra::editor
