// Cutting the shown part of a line into runs of one look: colour, selection, finds, marked word, brackets, compiler marks.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "editor/core/DisplayRow.h"
#include "editor/core/ShownText.h"
#include "editor/core/StyleRun.h"

namespace vemra::editor {

// What lies on the bytes of one line, each as a byte range [first, second).
struct ByteMarks {
    using Range = std::pair<Byte, Byte>;
    std::optional<Range> selection;
    std::vector<Range> found;
    std::vector<Range> marked;
    std::vector<Byte> bold;  // one byte each
    std::vector<std::pair<Range, CompilerMark::Kind>> compilerMarks;
};

// The runs showing `shown` (the part of a line from `firstColumn`), cut
// wherever a style run or a mark begins or ends. `styles` must cover the
// shown bytes; runs outside them are passed over.
std::vector<DisplayRun> rowRuns(const ShownText& shown, Column firstColumn, const std::vector<StyleRun>& styles,
                                const ByteMarks& marks);

}  // namespace vemra::editor
