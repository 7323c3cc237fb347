// Turning a column block's display columns into byte ranges of its lines.
#include "editor/core/ColumnBlock.h"

#include <algorithm>

#include "editor/core/TextBounds.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

ColumnBlock ColumnBlock::of(const Caret& caret) {
    const Line a = caret.anchor().line, c = caret.position().line;
    // The caret's edge is the column it aims at: a tab that holds it back on
    // one line does not narrow the block on all of them.
    const Column ac = caret.anchorColumn(), cc = caret.targetColumn();
    return {std::min(a, c), std::max(a, c), std::min(ac, cc), std::max(ac, cc)};
}

std::pair<Byte, Byte> ColumnBlock::bytesOn(std::string_view text) const {
    // A column beyond the end gives the line's end, so a short line yields an empty range there.
    const Byte from(utf8::byteAtColumn(text, left).byte);
    const Byte to(utf8::byteAtColumn(text, right).byte);
    return {from, std::max(from, to)};
}

std::string ColumnBlock::text(const Document& doc) const {
    std::string out;
    const Line last = std::min(bottom, lastLine(doc));
    for (Line line = top; line <= last; ++line) {
        if (line > top) out += '\n';
        const std::string_view text = lineOrEmpty(doc, line);
        const auto [from, to] = bytesOn(text);
        out.append(utf8::slice(text, from, to));
    }
    return out;
}

}  // namespace vemra::editor
