// The test results window: rows, summary, the side-by-side panes with the first differing line marked, stopping.
#include "dialogs/TestResults.h"

#include <gdk/gdkkeysyms.h>

#include <fstream>

#include "system/ValidUtf8.h"
#include "widgets/ShownText.h"
#include "widgets/Signal.h"

namespace vemra::dialogs {

using widgets::connectSignal;

namespace {

// Shows a run of tests in a window: one list row for each result, and below it the selected test's
// input, expected text and output, or the compiler's messages when the build fails. A run opens
// with begin, takes one add for each result, and ends with finish, stopped or buildFailed, which
// switch the stop button off. Row number, outcomes_ and tests_ share one index, which is how a
// selected row finds its data. Text from files and programs passes through shownText before GTK
// gets it.
enum Column { kNumber, kName, kVerdict, kTime, kColumns };

// Test files and program output are anybody's bytes; what GTK shows goes
// through the one UTF-8 gate, which marks each broken byte with U+FFFD.
std::string shownText(std::string_view bytes) { return validUtf8(bytes); }

// At most `limit` bytes of a file, with a last line saying when more was left.
std::string fileStart(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(файл не читается)";
    // One byte more than the limit is requested, so a longer file is told from one that just fits.
    // With a limit of 4, a 4-byte file comes back whole, while a 5-byte one is cut to 4 and gets
    // the closing note.
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file leaves the tail of the buffer as zero bytes; gcount is what was really read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) {
        text.resize(limit);
        text += "\n…";
    }
    return text;
}

std::string countText(std::size_t passed, std::size_t of) {
    return "Пройдено " + std::to_string(passed) + " из " + std::to_string(of);
}

}  // namespace

TestResults::TestResults()
    : Form(widgets::Layout("testresults"), "TestResults"),
      store_(gtk_list_store_new(kColumns, G_TYPE_INT, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING)) {
    hideOnClose();
    GtkTreeView* list = GTK_TREE_VIEW(widget("TestList"));
    gtk_tree_view_set_model(list, GTK_TREE_MODEL(store_));
    // Must follow set_model: before it, this would drop the only reference and free the store.
    // From here on store_ is a borrowed pointer, good while the view keeps this model.
    g_object_unref(store_);  // the view holds it
    // Titles, the store's types and Column go in the same order, since c serves both as title
    // index and as model column.
    const char* titles[kColumns] = {"№", "Тест", "Результат", "Время, мс"};
    for (int c = 0; c < kColumns; ++c) {
        GtkCellRenderer* cell = gtk_cell_renderer_text_new();
        if (c == kNumber || c == kTime) g_object_set(cell, "xalign", 1.0, nullptr);
        gtk_tree_view_insert_column_with_attributes(list, -1, titles[c], cell, "text", c, nullptr);
    }
    // An empty last column takes the spare width, so the times stay beside the verdicts.
    GtkTreeViewColumn* filler = gtk_tree_view_column_new();
    gtk_tree_view_column_set_expand(filler, TRUE);
    gtk_tree_view_append_column(list, filler);
    for (const char* view : {"ExpectedView", "GotView"}) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget(view)));
        // Only these two buffers own the tag, so setViewText may be given a line to mark for these
        // two views alone. The paragraph background colours the full width of the line, not just
        // its characters.
        gtk_text_buffer_create_tag(buffer, "difference", "background", "#ffc8c8", "paragraph-background", "#ffc8c8", nullptr);
    }
    for (const char* view : {"InputView", "ExpectedView", "GotView", "MessagesView"}) {
        PangoFontDescription* mono = pango_font_description_from_string("Monospace");
        gtk_widget_modify_font(widget(view), mono);
        pango_font_description_free(mono);
    }
    connectSignal<void(GtkTreeSelection*)>(gtk_tree_view_get_selection(list), "changed",
                                           [this](GtkTreeSelection*) { showSelected(); });
    connectSignal<void(GtkButton*)>(widget("StopButton"), "clicked", [this](GtkButton*) {
        if (onStop) onStop();
    });
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(
        window(), "key-press-event", [this](GtkWidget*, GdkEventKey* e) -> gboolean {
            // The stop button's sensitivity doubles as the running state: with no run in progress
            // Esc is passed on to the window's other handlers.
            if (e->keyval != GDK_KEY_Escape || !gtk_widget_get_sensitive(widget("StopButton"))) return FALSE;
            if (onStop) onStop();
            return TRUE;
        });
}

void TestResults::begin(std::size_t total, const std::string& programFile) {
    // For /tmp/lab.pas rfind gives 4 and the name starts at 5. Without a slash, npos + 1 wraps to
    // 0 and the whole name is kept.
    const std::string title = "Проверка на тестах: " + shownText(programFile.substr(programFile.rfind('/') + 1));
    widgets::setWindowTitle(window(), title);
    gtk_list_store_clear(store_);
    outcomes_.clear();
    tests_.clear();
    total_ = total;
    passed_ = 0;
    for (const char* view : {"InputView", "ExpectedView", "GotView", "MessagesView"}) setViewText(view, "", -1);
    markedLine_ = -1;
    widgets::setLabelText(widget("Difference"), "");
    showDetail(false);
    setSummary("Сборка программы…");
    setRunning(true);
}

// The data is stored before the row appears, so a selection handler never meets a row without its
// outcome. The first failure is the one where all earlier results passed: after two passes and a
// failure, passed_ + 1 is 3 and so is the size. A later failure finds the sum smaller and leaves
// the pupil's selection alone.
void TestResults::add(const TestOutcome& outcome, const TestCase& test) {
    outcomes_.push_back(outcome);
    tests_.push_back(test);
    if (outcome.verdict == Verdict::Ok) ++passed_;
    GtkTreeIter at;
    gtk_list_store_append(store_, &at);
    const std::string name = shownText(test.name);
    const std::string verdict = verdictText(outcome);
    const std::string time = outcome.verdict == Verdict::BadTest ? "" : std::to_string(outcome.time.count());
    // The cast matters: the call is variadic and reads a gint for the number column. The size
    // already counts this result, so rows are numbered from 1.
    gtk_list_store_set(store_, &at, kNumber, static_cast<gint>(outcomes_.size()), kName, name.c_str(), kVerdict, verdict.c_str(),
                       kTime, time.c_str(), -1);
    setSummary(countText(passed_, outcomes_.size()) + " (всего тестов: " + std::to_string(total_) + ")");
    // The first failed test is where the pupil looks first.
    if (outcome.verdict != Verdict::Ok && passed_ + 1 == outcomes_.size()) selectRow(outcomes_.size() - 1);
}

void TestResults::finish() {
    setSummary(countText(passed_, total_));
    setRunning(false);
}

// Counts against the results received, while finish counts against the announced total: 3 passes
// in 4 results of 10 read as 3 of 4 here.
void TestResults::stopped() {
    setSummary("Проверка остановлена. " + countText(passed_, outcomes_.size()));
    setRunning(false);
}

void TestResults::buildFailed(const std::string& messages) {
    setSummary("Программа не скомпилирована, тесты не запускались");
    setViewText("MessagesView", messages, -1);
    showDetail(true);
    setRunning(false);
}

// The keyboard stays with the editor: the pupil goes on typing (or stops the
// check with Esc there) while the results come in beside the text.
void TestResults::present(GtkWindow* owner) {
    gtk_window_set_transient_for(window(), owner);
    // Set before the window is shown, because the hint is consulted when it is mapped.
    gtk_window_set_focus_on_map(window(), FALSE);
    gtk_widget_show(GTK_WIDGET(window()));
    gdk_window_raise(gtk_widget_get_window(GTK_WIDGET(window())));
}

std::string TestResults::summary() const { return gtk_label_get_text(GTK_LABEL(widget("Summary"))); }

std::vector<std::string> TestResults::row(std::size_t index) const {
    GtkTreeIter at;
    std::vector<std::string> cells;
    // An index past the last row gives an empty vector.
    if (!gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store_), &at, nullptr, static_cast<gint>(index))) return cells;
    gint number = 0;
    gchar *name = nullptr, *verdict = nullptr, *time = nullptr;
    // The model hands out newly allocated copies of the strings, so they are freed below once
    // cells has its own.
    gtk_tree_model_get(GTK_TREE_MODEL(store_), &at, kNumber, &number, kName, &name, kVerdict, &verdict, kTime, &time, -1);
    cells = {std::to_string(number), name, verdict, time};
    g_free(name);
    g_free(verdict);
    g_free(time);
    return cells;
}

void TestResults::selectRow(std::size_t index) {
    GtkTreePath* path = gtk_tree_path_new_from_indices(static_cast<gint>(index), -1);
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(widget("TestList")), path, nullptr, FALSE);
    gtk_tree_path_free(path);
    // Moving the cursor onto a row that is already selected need not emit "changed", so the panes
    // are filled here directly too.
    showSelected();
}

std::string TestResults::differenceText() const { return gtk_label_get_text(GTK_LABEL(widget("Difference"))); }

void TestResults::showSelected() {
    GtkTreeModel* model = nullptr;
    GtkTreeIter at;
    // Clearing the list leaves nothing selected, and the panes are then left as they are.
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(widget("TestList"))), &model, &at)) return;
    GtkTreePath* path = gtk_tree_model_get_path(model, &at);
    const auto index = static_cast<std::size_t>(gtk_tree_path_get_indices(path)[0]);
    gtk_tree_path_free(path);
    if (index >= outcomes_.size()) return;
    const TestOutcome& outcome = outcomes_[index];
    const TestCase& test = tests_[index];
    markedLine_ = outcome.firstDifference ? static_cast<int>(*outcome.firstDifference) : -1;
    // Input and answer are read from disk at each selection, while the program's output comes from
    // the stored outcome.
    setViewText("InputView", fileStart(test.input, TestOutcome::kShownBytes), -1);
    setViewText("ExpectedView", fileStart(test.answer, TestOutcome::kShownBytes), markedLine_);
    setViewText("GotView", outcome.got, markedLine_);
    std::string line = "Тест " + shownText(test.name) + ": " + verdictText(outcome);
    if (outcome.firstDifference) line += ", первое различие в строке " + std::to_string(*outcome.firstDifference + 1);
    if (!outcome.reason.empty()) line += ". " + shownText(outcome.reason);
    widgets::setLabelText(widget("Difference"), line);
    showDetail(false);
}

void TestResults::showDetail(bool messages) {
    gtk_widget_set_visible(widget("SideBySide"), !messages);
    gtk_widget_set_visible(widget("MessagesScroll"), messages);
    // Making the scroller visible does not show its children, hence show_all.
    if (messages) gtk_widget_show_all(widget("MessagesScroll"));
}

void TestResults::setSummary(const std::string& text) { widgets::setLabelText(widget("Summary"), text); }

void TestResults::setRunning(bool running) { gtk_widget_set_sensitive(widget("StopButton"), running); }

// Gives the text as displayed, after the UTF-8 gate, which can differ from the bytes passed in.
std::string TestResults::textOf(const char* view) const {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget(view)));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string out = text;
    g_free(text);
    return out;
}

void TestResults::setViewText(const char* view, const std::string& bytes, int markLine) {
    GtkTextView* textView = GTK_TEXT_VIEW(widget(view));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(textView);
    const std::string text = shownText(bytes);
    gtk_text_buffer_set_text(buffer, text.c_str(), static_cast<gint>(text.size()));
    if (markLine < 0) return;
    GtkTextIter start, end;
    // Valid lines run from 0 to count - 1, and an empty buffer still counts one. With three lines,
    // a mark at 3 takes the end branch.
    if (markLine >= gtk_text_buffer_get_line_count(buffer)) {
        // The output ended before the line: its end is where it differs.
        gtk_text_buffer_get_end_iter(buffer, &start);
        end = start;
    } else {
        gtk_text_buffer_get_iter_at_line(buffer, &start, markLine);
        end = start;
        gtk_text_iter_forward_line(&end);  // with its break, so an empty line shows its mark too
    }
    gtk_text_buffer_apply_tag_by_name(buffer, "difference", &start, &end);
    // Scrolling to a mark works even while the heights of the newly set lines are not yet
    // computed, which scrolling to an iterator does not promise. The mark is anonymous and needed
    // for this call only.
    GtkTextMark* mark = gtk_text_buffer_create_mark(buffer, nullptr, &start, TRUE);
    gtk_text_view_scroll_to_mark(textView, mark, 0.1, FALSE, 0, 0);
    gtk_text_buffer_delete_mark(buffer, mark);
}

}  // namespace vemra::dialogs
