// The rows a window onto the text shows, built from the core without any toolkit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/core/BracketMatch.h"
#include "editor/core/ColumnBlock.h"
#include "editor/core/DisplayRow.h"
#include "editor/core/EditorCore.h"
#include "editor/core/RowRuns.h"
#include "editor/core/SelectionMode.h"
#include "editor/core/StyleRun.h"

namespace vemra::editor {

// The part of the text a window shows: `rows` rows from `firstRow`,
// `columns` display columns from `firstColumn`.
struct DisplayWindow {
    Row firstRow;
    Column firstColumn;
    int64_t columns = 0;
    int64_t rows = 0;
};

// Decides everything a row shows (text as drawn, colours, selection, finds,
// marked word, brackets, compiler marks, gutter), so that painting is only
// turning rows into drawing calls. Only the shown part of each line is
// coloured: on a line of megabytes the runs of the rest would cost far more
// than the drawing.
class DisplayModel {
public:
    explicit DisplayModel(EditorCore& core) : core_(core) {}

    // The window's rows, top down, ending early after the last line. A text
    // without lines still shows one row, numbered 1.
    std::vector<DisplayRow> rows(const DisplayWindow& window);

private:
    // What every row of one painting shares, asked of the model once.
    struct Frame {
        Column firstColumn;
        int64_t columns = 0;
        std::optional<BracketPair> brackets;
        bool selected = false;
        SelectionMode mode = SelectionMode::Normal;
        Position from, to;
        ColumnBlock block;
    };
    DisplayRow row(const Frame& frame, Row row, Line line);
    void addSelection(const Frame& frame, std::string_view text, Line line, DisplayRow& out, ByteMarks& marks) const;
    void addFound(std::string_view text, Line line, const ShownText& shown, DisplayRow& out, ByteMarks& marks) const;

    EditorCore& core_;
    std::vector<StyleRun> styles_;  // reused from row to row
};

}  // namespace vemra::editor
