// One row of the text area as it is to be painted: gutter marks, runs of shown text, backgrounds by column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/ChangeState.h"
#include "editor/core/CompilerMarks.h"
#include "editor/core/FoldRegions.h"
#include "editor/core/TextStyle.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// A stretch of a row's text with one look. The runs of a row, in order,
// spell the shown text; each shows bytes [begin, end) of its line (none for
// the blanks of a tab cut by the left edge, which take no look).
struct DisplayRun {
    std::string text;  // as shown: tabs as blanks, bad bytes and control characters as U+FFFD
    Byte begin;
    Byte end;
    Column column;  // where its first character is drawn
    TokenKind kind = TokenKind::Space;
    bool selected = false;                           // drawn in the selection's colours
    bool found = false;                              // a search found it
    bool marked = false;                             // an occurrence of the marked word
    bool bold = false;                               // a bracket of the pair at the caret
    std::optional<CompilerMark::Kind> compilerMark;  // under a wavy line of that kind

    TextStyle style() const { return styleFor(kind); }
};

// Display columns [from, to); `to` may lie past the text.
struct ColumnSpan {
    Column from;
    Column to;
    constexpr bool operator==(const ColumnSpan&) const = default;
};

struct WavySpan {
    ColumnSpan columns;
    CompilerMark::Kind kind = CompilerMark::Kind::Error;
};

struct DisplayRow {
    Row row;
    Line line;
    int64_t number = 1;  // shown in the gutter, from 1
    ChangeState state = ChangeState::Unchanged;
    std::optional<int> bookmark;  // the digit in the gutter's bookmark area
    // The fold area's mark; a folded block's head shows [+] and a placeholder after its text.
    FoldRegions::Mark foldMark;
    bool folded = false;
    // Where a folded head's placeholder stands: one blank after its text.
    std::optional<Column> placeholder;

    std::vector<DisplayRun> runs;
    // Backgrounds laid under the text, painted in this order: the marked
    // word, the search's finds, then the selection over both. The
    // selection's covers a selected line break (one cell past the text) and a
    // column block's missing columns on a short line.
    std::vector<ColumnSpan> markedSpans;
    std::vector<ColumnSpan> foundSpans;
    std::optional<ColumnSpan> selectionSpan;
    std::vector<WavySpan> wavy;

    // The shown text of the whole row, for tests and messages.
    std::string text() const {
        std::string out;
        for (const auto& r : runs) out += r.text;
        return out;
    }
};

}  // namespace vemra::editor
