// Benchmarks of the word aids: exporting the 150,000-line file as an HTML page (time and heap), and
// Ctrl+Space with a 5,000-word list until the pop-up is drawn.
#include <benchmark/benchmark.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "editor/core/Document.h"
#include "editor/core/Highlighter.h"
#include "editor/core/HtmlExporter.h"
#include "editor/view/EditorView.h"
#include "BigFile.h"
#include "support/ProgramEdits.h"
#include "system/TextFile.h"

// Heap bytes in use and their peak, counted for every C++ allocation of this
// program: the exporter allocates nothing else.
namespace {
std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};
void* counted(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const size_t now = gLive += malloc_usable_size(p);
    size_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {}
    return p;
}
void uncounted(void* p) {
    if (!p) return;
    gLive -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace
void* operator new(size_t n) { return counted(n); }
void* operator new[](size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

namespace {

using namespace vemra::editor;
namespace fs = std::filesystem;

using vemra::bench::bigFile;

struct Loaded {
    Document doc;
    Highlighter highlighter{doc};
    Loaded() {
        doc.addListener(&highlighter);
        vemra::test::openFile(doc, bigFile());
    }
    ~Loaded() { doc.removeListener(&highlighter); }
};

// The whole export as the command runs it, with the highlighter already
// current (the view keeps it so once the text was scrolled through).
void BM_ExportBigFile(benchmark::State& state) {
    Loaded t;
    t.highlighter.lexAll();
    HtmlExporter e;
    e.title = "File_export_html";
    size_t page = 0, extra = 0;
    for (auto _ : state) {
        const size_t before = gLive.load();
        gPeak = before;
        const std::string html = e.page(t.doc, t.highlighter);
        page = html.size();
        extra = gPeak.load() - before;
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(bigFile())) / 1048576.0;
    state.counters["page_MB"] = static_cast<double>(page) / 1048576.0;
    state.counters["peak_heap_per_page"] = static_cast<double>(extra) / static_cast<double>(page);
}
BENCHMARK(BM_ExportBigFile)->Unit(benchmark::kMillisecond);

// What the export costs at least: the highlighter's runs of every line.
void BM_RunsOfBigFile(benchmark::State& state) {
    Loaded t;
    t.highlighter.lexAll();
    std::vector<StyleRun> runs;
    for (auto _ : state) {
        for (int64_t i = 0; i < t.doc.lineCount(); ++i) {
            t.highlighter.runs(Line(i), runs);
            benchmark::DoNotOptimize(runs.data());
        }
    }
}
BENCHMARK(BM_RunsOfBigFile)->Unit(benchmark::kMillisecond);

// The first export after opening: the highlighter lexes every line on the way.
void BM_ExportBigFileFreshlyOpened(benchmark::State& state) {
    size_t page = 0, extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Loaded>();
        HtmlExporter e;
        const size_t before = gLive.load();
        gPeak = before;
        state.ResumeTiming();
        const std::string html = e.page(t->doc, t->highlighter);
        state.PauseTiming();
        page = html.size();
        extra = gPeak.load() - before;
        t.reset();
        state.ResumeTiming();
    }
    state.counters["page_MB"] = static_cast<double>(page) / 1048576.0;
    state.counters["peak_heap_per_page"] = static_cast<double>(extra) / static_cast<double>(page);
}
BENCHMARK(BM_ExportBigFileFreshlyOpened)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ctrl+Space pressed in a shown editor with 5,000 words, until the list has
// been drawn on the screen; the list is closed again between presses.
void BM_CtrlSpaceToDrawnList(benchmark::State& state) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    EditorView view;
    gtk_window_set_default_size(GTK_WINDOW(window), 1000, 700);
    gtk_container_add(GTK_CONTAINER(window), view.widget());
    gtk_widget_show_all(window);
    view.grabFocus();
    vemra::Lines words;
    for (int i = 0; i < 5000; ++i) words.push_back("identifier" + std::to_string(i));
    words.push_back("writeln");
    view.setCompletionWords(words);
    vemra::test::openText(view.lines(), "begin\n  wri\nend.\n");
    view.model().setSelection({Line(1), Byte(5)}, {Line(1), Byte(5)});
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);

    GdkEventKey key{};
    key.type = GDK_KEY_PRESS;
    key.window = gtk_widget_get_window(window);
    key.send_event = TRUE;
    key.keyval = GDK_KEY_space;
    key.state = GDK_CONTROL_MASK;
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), GDK_KEY_space, &keys, &n) && n > 0)
        key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    for (auto _ : state) {
        const int drawn = view.completion().exposures();
        gtk_widget_event(view.textArea(), reinterpret_cast<GdkEvent*>(&key));
        while (view.completion().exposures() == drawn) gtk_main_iteration_do(TRUE);
        state.PauseTiming();
        if (view.completion().selected() != words.size() - 1) state.SkipWithError("writeln was not selected");
        view.completion().close();
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        state.ResumeTiming();
    }
    gtk_widget_destroy(window);
}
BENCHMARK(BM_CtrlSpaceToDrawnList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
