// Building the shown rows: which line each row holds, its gutter, its runs and its backgrounds.
#include "editor/core/DisplayModel.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {

std::vector<DisplayRow> DisplayModel::rows(const DisplayWindow& window) {
    const EditorModel& model = core_.model();
    Frame frame;
    frame.firstColumn = window.firstColumn;
    frame.columns = window.columns;
    frame.brackets = model.bracketHighlight();
    frame.selected = model.hasSelection();
    frame.mode = model.selectionMode();
    frame.from = model.selectionStart();
    frame.to = model.selectionEnd();
    // Asked once: in column mode it needs the display columns of caret and anchor.
    if (frame.selected && frame.mode == SelectionMode::Column) frame.block = model.columnBlock();

    std::vector<DisplayRow> out;
    // A text without lines still shows the caret's line, numbered 1.
    const Line shownEnd(std::max<int64_t>(core_.document().lineCount(), 1));
    for (Row row = window.firstRow; row < window.firstRow + window.rows; ++row) {
        // Rows are shown lines: a folded block is its first line, and the
        // numbers of the lines it hides are skipped.
        const Line line = model.lineAtRow(row.value);
        if (line >= shownEnd) break;
        out.push_back(this->row(frame, row, line));
    }
    return out;
}

DisplayRow DisplayModel::row(const Frame& frame, Row row, Line line) {
    DisplayRow out;
    out.row = row;
    out.line = line;
    out.number = line.value + 1;
    const Document& doc = core_.document();
    if (!doc.hasLine(line)) return out;

    EditorModel& model = core_.model();
    const std::string_view text = doc.lineText(line);
    const ShownText shown = ShownText::of(text, frame.firstColumn, frame.columns);
    core_.highlighter().runs(line, styles_, shown.firstByte - (shown.leadingColumns > 0 ? 1 : 0), shown.endByte);
    out.state = doc.changeState(line);
    out.foldMark = model.foldRegions().markOf(line);
    out.folded = model.folds().at(line) != nullptr;
    out.foldMark.starts = out.foldMark.starts || out.folded;
    if (out.folded) out.placeholder = utf8::columnAt(text, utf8::endOf(text)) + 1;
    out.bookmark = model.bookmarks().shownOn(line);

    ByteMarks marks;
    for (const auto& m : model.wordMarkup().matchesIn(text, shown.firstByte, shown.endByte)) {
        if (m.to <= shown.firstByte || m.from >= shown.endByte) continue;
        marks.marked.emplace_back(m.from, m.to);
        out.markedSpans.push_back({utf8::columnAt(text, m.from), utf8::columnAt(text, m.to)});
    }
    addFound(text, line, shown, out, marks);
    addSelection(frame, text, line, out, marks);
    if (frame.brackets)
        for (const Position& p : {frame.brackets->bracket, frame.brackets->match})
            if (p.line == line) marks.bold.push_back(p.byte);
    for (const CompilerMark* m : core_.compilerMarks().onLine(line)) {
        marks.compilerMarks.push_back({CompilerMarks::extent(text, m->byte), m->kind});
        const auto [from, to] = CompilerMarks::columnsOf(text, *m);
        out.wavy.push_back({{from, to}, m->kind});
    }
    out.runs = rowRuns(shown, frame.firstColumn, styles_, marks);
    return out;
}

void DisplayModel::addSelection(const Frame& frame, std::string_view text, Line line, DisplayRow& out, ByteMarks& marks) const {
    if (!frame.selected || line < frame.from.line || line > frame.to.line) return;
    if (frame.mode == SelectionMode::Column) {
        // The rectangle, also where a short line leaves it empty.
        const auto [from, to] = frame.block.bytesOn(text);
        if (to > from) marks.selection = std::make_pair(from, to);
        out.selectionSpan = ColumnSpan{frame.block.left, frame.block.right};
        return;
    }
    const bool whole = frame.mode == SelectionMode::Line;
    const Byte textEnd = utf8::endOf(text);
    const Byte from = line == frame.from.line && !whole ? frame.from.byte : Byte(0);
    // Past the end of the line: its line break is selected too.
    const Byte to = line == frame.to.line && !whole ? frame.to.byte : textEnd + 1;
    if (to <= from) return;
    marks.selection = std::make_pair(from, to);
    const Column fromColumn = utf8::columnAt(text, std::min(from, textEnd));
    const Column toColumn = to > textEnd ? utf8::columnAt(text, textEnd) + 1 : utf8::columnAt(text, to);
    if (toColumn > fromColumn) out.selectionSpan = ColumnSpan{fromColumn, toColumn};
}

void DisplayModel::addFound(std::string_view text, Line line, const ShownText& shown, DisplayRow& out, ByteMarks& marks) const {
    const FoundRanges& found = core_.foundRanges();
    auto it = std::lower_bound(found.begin(), found.end(), line, [](const FoundRange& r, Line l) { return r.line < l; });
    const Byte textEnd = utf8::endOf(text);
    for (; it != found.end() && it->line == line; ++it) {
        // Finds of an older text may reach past the line: only what is there is shown.
        const Byte from = std::clamp(it->begin, Byte(0), textEnd), to = std::clamp(it->end, Byte(0), textEnd);
        if (to <= from || to <= shown.firstByte || from >= shown.endByte) continue;
        marks.found.emplace_back(from, to);
        out.foundSpans.push_back({utf8::columnAt(text, from), utf8::columnAt(text, to)});
    }
}

}  // namespace vemra::editor
