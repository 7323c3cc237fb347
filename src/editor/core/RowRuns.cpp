// Run cutting: every edge of a style or a mark inside the shown bytes starts a new run.
#include "editor/core/RowRuns.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

// Cuts the shown bytes of a line at each edge of a style or mark, then describes every piece by
// looking at its first byte alone. That is enough because no style or mark can begin or end inside
// a piece. Blanks standing before the text come first as a run of their own, and the display
// column is carried on from run to run.
bool inRange(Byte b, const ByteMarks::Range& r) { return b >= r.first && b < r.second; }

bool inAny(Byte b, const std::vector<ByteMarks::Range>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [b](const auto& r) { return inRange(b, r); });
}

}  // namespace

std::vector<DisplayRun> rowRuns(const ShownText& shown, Column firstColumn, const std::vector<StyleRun>& styles,
                                const ByteMarks& marks) {
    std::vector<DisplayRun> runs;
    Column column = firstColumn;
    if (shown.leadingColumns > 0) {
        DisplayRun blanks;
        blanks.text.assign(static_cast<size_t>(shown.leadingColumns), ' ');
        // The blanks stand for no bytes, so their range is empty.
        blanks.begin = blanks.end = shown.firstByte;
        blanks.column = column;
        column += shown.leadingColumns;
        runs.push_back(std::move(blanks));
    }
    const Byte first = shown.firstByte, last = shown.endByte;
    if (first >= last) return runs;

    std::vector<Byte> edges{first, last};
    auto edge = [&](Byte b) {
        // Edges outside the shown part are dropped, yet the mark still counts: with bytes 5 to 10
        // shown, a selection of 0 to 20 adds no edge, and the run starting at 5 is still selected.
        if (b > first && b < last) edges.push_back(b);
    };
    auto edgesOf = [&](const ByteMarks::Range& r) {
        edge(r.first);
        edge(r.second);
    };
    for (const StyleRun& s : styles) {
        edge(s.start);
        edge(s.end());
    }
    if (marks.selection) edgesOf(*marks.selection);
    for (const auto& r : marks.found) edgesOf(r);
    for (const auto& r : marks.marked) edgesOf(r);
    for (const Byte b : marks.bold) edgesOf({b, b + 1});
    for (const auto& [r, kind] : marks.compilerMarks) edgesOf(r);
    std::sort(edges.begin(), edges.end());
    // Marks often share an edge; a selection of 3 to 6 and a find of 6 to 8 leave one cut at 6.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Moves only forward along with the runs, so the styles must be in order of their bytes.
    auto style = styles.begin();
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const Byte a = edges[i], b = edges[i + 1];
        const int from = shown.offsetOf(a), to = shown.offsetOf(b);
        if (to <= from) continue;  // an edge inside a character
        DisplayRun run;
        run.text = shown.text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
        run.begin = a;
        run.end = b;
        run.column = column;
        // Counts characters, not bytes, so that the next run starts at the right column after
        // multi-byte text.
        column += utf8::charCount(run.text);
        while (style != styles.end() && style->end() <= a) ++style;
        if (style != styles.end() && style->start <= a) run.kind = style->kind;
        run.selected = marks.selection && inRange(a, *marks.selection);
        run.found = inAny(a, marks.found);
        run.marked = inAny(a, marks.marked);
        run.bold = std::find(marks.bold.begin(), marks.bold.end(), a) != marks.bold.end();
        // Where compiler marks overlap, an Error stays once met; among the other kinds the last
        // one in the list wins.
        for (const auto& [r, kind] : marks.compilerMarks)
            if (inRange(a, r) && run.compilerMark != CompilerMark::Kind::Error) run.compilerMark = kind;
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace vemra::editor
