// The search bar: fields and boxes in one row, the search in the core, the highlights through EditorView::setFoundRanges.
#include "editor/view/SearchBar.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <chrono>

#include "editor/core/LineJump.h"
#include "editor/core/ReplaceAll.h"
#include "system/ValidUtf8.h"
#include "widgets/ShownText.h"
#include "widgets/Signal.h"

namespace vemra::editor {

using widgets::connectSignal;

namespace {

// How long one idle slice of counting may take: short enough that a key
// typed meanwhile is drawn without a visible wait.
constexpr auto kSlice = std::chrono::milliseconds(5);

GtkWidget* packed(GtkWidget* box, GtkWidget* child, bool expand = false) {
    gtk_box_pack_start(GTK_BOX(box), child, expand, expand, 0);
    return child;
}

}  // namespace

SearchBar::SearchBar(EditorView& view, std::function<void(const std::string&)> status)
    : view_(view),
      status_(std::move(status)),
      box_(widgets::GObjectRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_hbox_new(FALSE, 4))))) {
    build();
    view_.lines().addListener(this);
}

SearchBar::~SearchBar() {
    view_.lines().removeListener(this);
    counter_.stop();
    seeker_.stop();
    changed_.stop();
    gtk_widget_destroy(box_.get());
}

void SearchBar::build() {
    GtkWidget* box = box_.get();
    gtk_container_set_border_width(GTK_CONTAINER(box), 2);
    findLabel_ = packed(box, gtk_label_new("Найти:"));
    findEntry_ = packed(box, gtk_entry_new(), true);
    caseBox_ = packed(box, gtk_check_button_new_with_label("Учитывать регистр"));
    wordBox_ = packed(box, gtk_check_button_new_with_label("Слово целиком"));
    regexBox_ = packed(box, gtk_check_button_new_with_label("Регулярное выражение"));
    replaceLabel_ = packed(box, gtk_label_new("Заменить на:"));
    replaceEntry_ = packed(box, gtk_entry_new(), true);
    replaceButton_ = packed(box, gtk_button_new_with_label("Заменить"));
    replaceAllButton_ = packed(box, gtk_button_new_with_label("Заменить все"));
    lineLabel_ = packed(box, gtk_label_new("Перейти к строке:"));
    lineEntry_ = packed(box, gtk_entry_new());
    gtk_entry_set_width_chars(GTK_ENTRY(lineEntry_), 12);
    noteLabel_ = packed(box, gtk_label_new(""));
    // The window shows everything at start; the bar only when asked for.
    gtk_widget_set_no_show_all(box, TRUE);

    connectSignal<void(GtkEditable*)>(findEntry_, "changed", [this](GtkEditable*) { patternChanged(); });
    for (GtkWidget* b : {caseBox_, wordBox_, regexBox_})
        connectSignal<void(GtkToggleButton*)>(b, "toggled", [this](GtkToggleButton*) { patternChanged(); });
    for (GtkWidget* field : {findEntry_, replaceEntry_, lineEntry_})
        connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(field, "key-press-event",
                                                          [this](GtkWidget* w, GdkEventKey* e) { return onKey(w, e); });
    // A key no part of the bar takes goes on to the bar itself: Esc closes it
    // wherever a click left the focus, a box or a button as well as a field.
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(box, "key-press-event", [this](GtkWidget*, GdkEventKey* e) -> gboolean {
        if (e->keyval != GDK_KEY_Escape) return FALSE;
        close();
        return TRUE;
    });
    connectSignal<void(GtkButton*)>(replaceButton_, "clicked", [this](GtkButton*) { replaceOne(); });
    connectSignal<void(GtkButton*)>(replaceAllButton_, "clicked", [this](GtkButton*) { replaceAll(); });
}

void SearchBar::open(Mode mode) {
    mode_ = mode;
    const bool search = mode != Mode::GoToLine;
    for (GtkWidget* w : {findLabel_, findEntry_, caseBox_, wordBox_, regexBox_}) gtk_widget_set_visible(w, search);
    for (GtkWidget* w : {replaceLabel_, replaceEntry_, replaceButton_, replaceAllButton_})
        gtk_widget_set_visible(w, mode == Mode::Replace);
    for (GtkWidget* w : {lineLabel_, lineEntry_}) gtk_widget_set_visible(w, !search);
    gtk_widget_show(noteLabel_);
    gtk_widget_show(box_.get());
    setNote("");
    if (!search) {
        view_.setFoundRanges({});
        counter_.stop();
        seeker_.stop();
        gtk_entry_set_text(GTK_ENTRY(lineEntry_), "");
        gtk_widget_grab_focus(lineEntry_);
        return;
    }
    EditorModel& model = view_.model();
    block_.reset();
    if (mode == Mode::Replace && model.hasSelection() && model.selectionMode() == SelectionMode::Column)
        block_ = model.columnBlock();
    origin_ = model.hasSelection() ? model.selectionStart() : model.caret();
    // A word selected on one line is what the pupil most likely looks for.
    const std::string selected = model.hasSelection() && !block_ ? model.selectedText() : std::string();
    const std::string typed = gtk_entry_get_text(GTK_ENTRY(findEntry_));
    if (!selected.empty() && selected.find('\n') == std::string::npos && isValidUtf8(selected) && selected != typed)
        gtk_entry_set_text(GTK_ENTRY(findEntry_), selected.c_str());  // runs patternChanged
    else patternChanged();
    gtk_widget_grab_focus(findEntry_);
    gtk_editable_select_region(GTK_EDITABLE(findEntry_), 0, -1);
}

void SearchBar::close() {
    counter_.stop();
    seeker_.stop();
    changed_.stop();
    block_.reset();
    gtk_widget_hide(box_.get());
    view_.setFoundRanges({});
    view_.grabFocus();
}

gboolean SearchBar::onKey(GtkWidget* field, GdkEventKey* event) {
    const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
    switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        if (field == lineEntry_) goToLine();
        else if (field == replaceEntry_) replaceOne();
        else findNext(!shift);
        return TRUE;
    default: return FALSE;
    }
}

// --- Searching --------------------------------------------------------------------------------

void SearchBar::patternChanged() {
    const SearchOptions options{
        .matchCase = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(caseBox_)) != FALSE,
        .wholeWord = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(wordBox_)) != FALSE,
        .regex = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(regexBox_)) != FALSE,
    };
    counter_.stop();
    seeker_.stop();
    if (!search_.setPattern(gtk_entry_get_text(GTK_ENTRY(findEntry_)), options) || !search_.active()) {
        // A bad expression says why; an empty field says nothing and finds nothing.
        setNote(search_.error());
        view_.setFoundRanges({});
        return;
    }
    if (!block_) {
        // The lines from there to the bottom of the view at once, so that a
        // match in sight is selected with the key that made it; a long text
        // is searched on when idle, and the key returns at once.
        const EditorModel& model = view_.model();
        const Line last = model.lineAtRow(model.rowOf(model.topLine()) + model.pageHeight());
        seek_.start(view_.lines(), origin_, true);
        seekSlice(std::max<int64_t>(1, last - origin_.line + 1));
        // Still looking: the matches in sight are highlighted meanwhile (a
        // walk that ended has highlighted them with its match selected).
        if (seeker_.active()) refreshMatches();
        return;
    }
    refreshMatches();
}

void SearchBar::seekSlice(int64_t lineLimit) {
    if (!seek_.advance(view_.lines(), search_, std::chrono::steady_clock::now() + kSlice, lineLimit)) {
        seeker_.startIdle(G_PRIORITY_LOW, [this] { seekSlice(); });
        return;
    }
    if (seek_.found()) select(*seek_.found());
    // Counted again with the match selected now, for its number.
    refreshMatches();
}

void SearchBar::findNext(bool forward) {
    // The pupil goes on from the selection: a search from the caret still under way is over.
    seeker_.stop();
    if (!search_.active()) {
        // An empty or broken pattern in the open bar finds nothing; F3 with
        // nothing searched for yet opens the bar.
        if (!shown()) open(Mode::Find);
        return;
    }
    const EditorModel& model = view_.model();
    const Position from = !model.hasSelection() ? model.caret() : forward ? model.selectionEnd() : model.selectionStart();
    const auto m = search_.next(view_.lines(), from, forward);
    if (!m) {
        setNote("Не найдено");
        return;
    }
    select(*m);
    origin_ = {m->line, m->bytes.begin};
    if (m->wrapped) status_(forward ? "Поиск продолжен с начала текста" : "Поиск продолжен с конца текста");
    if (shown()) refreshMatches();
}

void SearchBar::select(const DocumentMatch& m) {
    EditorModel& model = view_.model();
    const int64_t top = model.rowOf(model.topLine());
    const int64_t row = model.rowOf(m.line);
    const bool inSight = !model.folds().hidden(m.line) && row >= top && row < top + model.pageHeight();
    // Selecting unfolds a block hiding the match; one out of sight comes to the middle of the view.
    model.setSelection({m.line, m.bytes.begin}, {m.line, m.bytes.end});
    if (!inSight) model.setTopLine(model.lineAtRow(std::max<int64_t>(0, model.rowOf(m.line) - model.pageHeight() / 2)));
    view_.refresh();
}

std::optional<FoundRange> SearchBar::selectedMatch() const {
    const EditorModel& model = view_.model();
    if (!model.hasSelection() || model.selectionMode() == SelectionMode::Column) return std::nullopt;
    const Position from = model.selectionStart(), to = model.selectionEnd();
    if (from.line != to.line || !model.document().hasLine(from.line)) return std::nullopt;
    const std::string_view text = model.document().lineText(from.line);
    const auto m = search_.firstIn(text, from.byte);
    if (!m || m->begin != from.byte || m->end != to.byte) return std::nullopt;
    // Within a column block, only a match inside it is one to replace.
    if (block_ && !insideBlock(*block_, from.line, text, *m)) return std::nullopt;
    return FoundRange{from.line, m->begin, m->end};
}

void SearchBar::refreshMatches() {
    counter_.stop();
    if (!search_.active()) return;
    // The lines in sight first, so the highlights are there with the next drawing.
    const EditorModel& model = view_.model();
    const Document& doc = model.document();
    FoundRanges inSight;
    std::vector<LineMatch> matches;
    const int64_t top = model.rowOf(model.topLine());
    for (int64_t row = top; row <= top + model.pageHeight(); ++row) {
        const Line line = model.lineAtRow(row);
        if (!doc.hasLine(line)) break;
        matches.clear();
        search_.countIn(doc.lineText(line), matches, MatchCount::kMaxRanges - std::min(MatchCount::kMaxRanges, inSight.size()));
        for (const LineMatch& m : matches) inSight.push_back({line, m.begin, m.end});
    }
    view_.setFoundRanges(std::move(inSight));
    count_.start(selectedMatch());
    showCount();
    counter_.startIdle(G_PRIORITY_LOW, [this] { countSlice(); });
}

void SearchBar::countSlice() {
    if (!count_.advance(view_.lines(), search_, std::chrono::steady_clock::now() + kSlice)) {
        showCount();
        counter_.startIdle(G_PRIORITY_LOW, [this] { countSlice(); });
        return;
    }
    // Past the kept places the highlights of the lines in sight stay as they are.
    if (count_.total() <= static_cast<int64_t>(MatchCount::kMaxRanges)) view_.setFoundRanges(count_.ranges());
    showCount();
}

void SearchBar::showCount() {
    const std::string total = std::to_string(count_.total());
    if (!count_.done()) {
        setNote(count_.index() > 0 ? std::to_string(count_.index()) + " из " + total + "…" : "из " + total + "…");
    } else if (count_.total() == 0) {
        setNote("Не найдено");
    } else {
        setNote(count_.index() > 0 ? std::to_string(count_.index()) + " из " + total : "Найдено: " + total);
    }
}

void SearchBar::linesReplaced(Line, int64_t, int64_t) {
    seeker_.stop();
    // The places found are stale: look again once the burst of changes is over.
    if (shown() && mode_ != Mode::GoToLine && search_.active()) changed_.startIdle(G_PRIORITY_LOW, [this] { refreshMatches(); });
}

// --- Replacing and going to a line ------------------------------------------------------------------

void SearchBar::replaceOne() {
    if (!search_.active()) return;
    const auto m = selectedMatch();
    if (!m) {
        if (block_) nextInBlock(std::nullopt);
        else findNext(true);
        return;
    }
    Document& doc = view_.lines();
    const std::string with =
        search_.replacementFor(doc.lineText(m->line), {m->begin, m->end}, gtk_entry_get_text(GTK_ENTRY(replaceEntry_)));
    view_.beginUndoGroup();
    const Position after = doc.replace({m->line, m->begin}, {m->line, m->end}, with);
    view_.endUndoGroup();
    view_.model().setSelection(after, after);
    if (!block_) {
        findNext(true);
        return;
    }
    // A replacement that broke the line moved the block's last lines down.
    block_->bottom += after.line - m->line;
    nextInBlock(after);
}

void SearchBar::nextInBlock(std::optional<Position> from) {
    const EditorModel& model = view_.model();
    // The block itself still selected: from its top; else on from the caret.
    if (!from) from = model.selectionMode() == SelectionMode::Column ? Position{block_->top, Byte(0)} : model.selectionEnd();
    if (const auto m = ::vemra::editor::nextInBlock(view_.lines(), search_, *block_, *from)) select(*m);
    else setNote("Не найдено");
}

void SearchBar::replaceAll() {
    if (!search_.active()) return;
    const int64_t replaced =
        ::vemra::editor::replaceAll(view_.lines(), search_, gtk_entry_get_text(GTK_ENTRY(replaceEntry_)), block_);
    view_.refresh();
    status_("Заменено: " + std::to_string(replaced));
}

void SearchBar::goToLine() {
    const auto jump = parseLineJump(gtk_entry_get_text(GTK_ENTRY(lineEntry_)));
    Document& doc = view_.lines();
    if (!jump) {
        setNote("Номер строки: от 1 до " + std::to_string(std::max<int64_t>(1, doc.lineCount())));
        return;
    }
    const Position place = placeOf(doc, *jump);
    EditorModel& model = view_.model();
    model.setSelection(place, place);
    model.setTopLine(model.lineAtRow(std::max<int64_t>(0, model.rowOf(place.line) - model.pageHeight() / 2)));
    close();
    view_.refresh();
}

void SearchBar::setNote(const std::string& text) {
    note_ = text;
    widgets::setLabelText(noteLabel_, text);
}

std::string SearchBar::note() const { return note_; }

}  // namespace vemra::editor
