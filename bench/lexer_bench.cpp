// Benchmarks of the Pascal highlighter over the Free Pascal sources: throughput, first screen, one keystroke.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/Highlighter.h"
#include "editor/pascal/PascalLexer.h"
#include "system/TextFile.h"

namespace {

using namespace vemra::editor;
namespace fs = std::filesystem;

// The concatenated *.pas, *.pp and *.inc files of Debian's fpc-source, cut into lines once.
struct Corpus {
    // Owns the bytes that every view in `lines` points into, so it must stay unchanged once the
    // cutting below has begun.
    std::string text;
    std::vector<std::string_view> lines;
};

const Corpus& corpus() {
    static const Corpus c = [] {
        Corpus c;
        std::vector<fs::path> files;
        // Without the folder the corpus stays empty, and each benchmark checks the line count and
        // skips itself.
        if (fs::is_directory("/usr/share/fpcsrc"))
            for (const auto& e : fs::recursive_directory_iterator("/usr/share/fpcsrc")) {
                const std::string ext = e.path().extension().string();
                if (e.is_regular_file() && (ext == ".pas" || ext == ".pp" || ext == ".inc")) files.push_back(e.path());
            }
        // Directory iteration has no fixed order; sorting keeps the text, and so the results,
        // comparable between runs.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) c.text += vemra::joinLinesLf(vemra::readLines(f.string()));
        // Views exclude the line feed: "a\n\nb\n" gives "a" (0 to 1), "" (2 to 2) and "b" (3 to
        // 4), then pos 5 equals the size and ends the loop. The last line needs its line feed too,
        // as `npos + 1` would wrap to 0.
        for (size_t pos = 0; pos < c.text.size();) {
            const size_t end = c.text.find('\n', pos);
            c.lines.emplace_back(c.text.data() + pos, end - pos);
            pos = end + 1;
        }
        return c;
    }();
    return c;
}

// Holds its own copy of the lines, so a benchmark can edit one without touching the shared corpus.
class VectorLineSource final : public LineSource {
public:
    explicit VectorLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    int64_t lineCount() const override { return static_cast<int64_t>(lines_.size()); }
    std::string_view lineText(Line line) const override { return lines_[static_cast<size_t>(line.value)]; }
    // An edit through this reference is silent: the caller has to report it to the highlighter
    // with `linesReplaced`.
    std::string& line(int64_t i) { return lines_[static_cast<size_t>(i)]; }

private:
    std::vector<std::string> lines_;
};

constexpr int64_t kLongFile = 150000;
constexpr int64_t kScreen = 60;

std::vector<std::string> longFile() {
    const Corpus& c = corpus();
    const size_t n = std::min<size_t>(kLongFile, c.lines.size());
    return {c.lines.begin(), c.lines.begin() + static_cast<std::ptrdiff_t>(n)};
}

void BM_LexCorpus(benchmark::State& state) {
    const Corpus& c = corpus();
    if (c.lines.empty()) return state.SkipWithError("install fpc-source: /usr/share/fpcsrc is missing");
    std::vector<StyleRun> runs;
    for (auto _ : state) {
        // Starts afresh on each pass, then runs from line to line, across file boundaries too.
        PascalState s;
        for (std::string_view line : c.lines) s = PascalLexer::lexLine(line, s, runs);
        benchmark::DoNotOptimize(s);
    }
    // Counts the line feeds as well, though the lexer is never handed them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.text.size()));
}
BENCHMARK(BM_LexCorpus)->Unit(benchmark::kMillisecond);

// Opening a long file and drawing its first screen.
void BM_FirstScreenOfLongFile(benchmark::State& state) {
    if (corpus().lines.size() < kLongFile) return state.SkipWithError("install fpc-source: corpus too small");
    const VectorLineSource source(longFile());
    std::vector<StyleRun> runs;
    int64_t lexed = 0;
    for (auto _ : state) {
        // Built inside the timed loop so that each pass starts with no line states; the copy of
        // the text is made once, outside it.
        Highlighter h(source);
        for (int64_t i = 0; i < kScreen; ++i) h.runs(Line(i), runs);
        lexed = h.linesLexed();
    }
    state.counters["lines_lexed"] = static_cast<double>(lexed);
}
BENCHMARK(BM_FirstScreenOfLongFile)->Unit(benchmark::kMicrosecond);

// Typing one character in the middle of a long, fully lexed file, bringing
// every line state up to date, and redrawing the screen around the change.
void BM_KeystrokeInTheMiddle(benchmark::State& state) {
    if (corpus().lines.size() < kLongFile) return state.SkipWithError("install fpc-source: corpus too small");
    VectorLineSource source(longFile());
    Highlighter h(source);
    // Done before timing, or the first keystroke would also pay for lexing the whole file.
    h.lexAll();
    const int64_t middle = kLongFile / 2;
    std::vector<StyleRun> runs;
    int64_t relexed = 0;
    bool typed = false;
    for (auto _ : state) {
        std::string& line = source.line(middle);
        // Adding and removing by turns keeps the line at most one character longer, however many
        // iterations run.
        if (typed) line.pop_back();
        else line.push_back('x');
        typed = !typed;
        h.linesReplaced(Line(middle), 1, 1);
        // `linesLexed` is a running total, so one keystroke's share is a difference.
        const int64_t before = h.linesLexed();
        h.lexAll();  // how far the change spreads
        relexed += h.linesLexed() - before;
        for (int64_t i = middle - kScreen / 2; i < middle + kScreen / 2; ++i) h.runs(Line(i), runs);
    }
    state.counters["lines_relexed_per_keystroke"] = static_cast<double>(relexed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMicrosecond);

}  // namespace
