// Keyword list speed: loading a 100,000-line key_pas.ini into the list box, sorting it, and finding words.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "system/TextFile.h"
#include "widgets/GHandle.h"
#include "widgets/ListBox.h"

namespace {

using namespace vemra;

constexpr int kWords = 100'000;

// Words of mixed case and script, in no order, as a teacher's long list might be.
std::string wordFile() {
    static const char* const kStems[] = {"begin", "Writeln", "ЦИКЛ", "массив", "Integer", "строка", "ReadLn", "Процедура"};
    std::string text;
    unsigned x = 12345;
    for (int i = 0; i < kWords; ++i) {
        x = x * 1103515245u + 12345u;
        text += kStems[(x >> 16) % 8] + std::to_string((x >> 8) % 100000) + "\n";
    }
    return text;
}

// The word file, written once per run and removed at its end.
struct Fixture {
    std::string path =
        (std::filesystem::temp_directory_path() / ("vemra-keywords-" + std::to_string(::getpid()) + ".ini")).string();
    Fixture() { writeFileBytes(path, wordFile()); }
    ~Fixture() { std::filesystem::remove(path); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

widgets::GObjectRef<GtkWidget> newView() {
    return widgets::GObjectRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_tree_view_new())));
}

// "Сортировка" after a load: the file read, shown in file order, then sorted.
void BM_LoadThenSort100k(benchmark::State& state) {
    for (auto _ : state) {
        auto view = newView();
        widgets::ListBox list(view.get());
        list.setItems(readLines(fixture().path));
        list.setSorted(true);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_LoadThenSort100k)->Unit(benchmark::kMillisecond);

// An activation of a list already switched to sorted.
void BM_LoadSorted100k(benchmark::State& state) {
    auto view = newView();
    widgets::ListBox list(view.get());
    list.setSorted(true);
    for (auto _ : state) {
        list.setItems(readLines(fixture().path));
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_LoadSorted100k)->Unit(benchmark::kMillisecond);

// One keystroke's search: a word that is not there, so the whole list is searched.
void BM_FindMissingUnsorted100k(benchmark::State& state) {
    auto view = newView();
    widgets::ListBox list(view.get());
    list.setItems(readLines(fixture().path));
    for (auto _ : state) benchmark::DoNotOptimize(list.find("нет такого слова"));
}
BENCHMARK(BM_FindMissingUnsorted100k)->Unit(benchmark::kMicrosecond);

void BM_FindSorted100k(benchmark::State& state) {
    auto view = newView();
    widgets::ListBox list(view.get());
    list.setSorted(true);
    list.setItems(readLines(fixture().path));
    for (auto _ : state) benchmark::DoNotOptimize(list.find("ЦИКЛ4242"));
}
BENCHMARK(BM_FindSorted100k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
