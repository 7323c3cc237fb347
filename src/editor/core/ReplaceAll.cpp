// Every match of a line replaced at once, so a line of many matches is one edit rather than many.
#include "editor/core/ReplaceAll.h"

#include <string>
#include <vector>

#include "editor/core/Utf8.h"

namespace vemra::editor {

int64_t replaceAll(Document& doc, const TextSearch& search, std::string_view with, const std::optional<ColumnBlock>& within) {
    if (!search.active() || doc.lineCount() == 0) return 0;
    Line line = within ? within->top : Line(0);
    Line last = within ? std::min(within->bottom, doc.endLine() - 1) : doc.endLine() - 1;
    int64_t replaced = 0;
    std::vector<LineMatch> matches;
    doc.beginUndoStep(EditKind::Other);
    for (; line <= last; ++line) {
        const std::string_view text = doc.lineText(line);
        matches.clear();
        if (within) matchesInBlock(search, text, *within, matches);
        else search.allIn(text, matches);
        if (matches.empty()) continue;
        std::string changed;
        Byte copied(0);
        for (const LineMatch& m : matches) {
            changed += utf8::slice(text, copied, m.begin);
            changed += search.replacementFor(text, m, with);
            copied = m.end;
        }
        changed += utf8::sliceFrom(text, copied);
        replaced += static_cast<int64_t>(matches.size());
        // A replacement may break the line ("\n" expanded in a regular
        // expression's replacement): the lines after it move down.
        const Position after = doc.replace({line, Byte(0)}, {line, utf8::endOf(text)}, changed);
        last += after.line - line;
        line = after.line;
    }
    doc.endUndoStep();
    return replaced;
}

namespace {

bool within(std::pair<Byte, Byte> inside, const LineMatch& m) { return m.begin >= inside.first && m.end <= inside.second; }

}  // namespace

bool insideBlock(const ColumnBlock& block, Line line, std::string_view text, LineMatch m) {
    return line >= block.top && line <= block.bottom && within(block.bytesOn(text), m);
}

void matchesInBlock(const TextSearch& search, std::string_view text, const ColumnBlock& block, std::vector<LineMatch>& out) {
    out.clear();
    search.allIn(text, out);
    // On the block's own lines by the caller: replacing all moves them as replacements break lines.
    const std::pair<Byte, Byte> inside = block.bytesOn(text);
    std::erase_if(out, [&](const LineMatch& m) { return !within(inside, m); });
}

std::optional<DocumentMatch> nextInBlock(const LineSource& lines, const TextSearch& search, const ColumnBlock& block,
                                         Position from) {
    if (!search.active()) return std::nullopt;
    if (from.line < block.top) from = {block.top, Byte(0)};
    std::vector<LineMatch> matches;
    for (Line line = from.line; line <= block.bottom && lines.hasLine(line); ++line) {
        matchesInBlock(search, lines.lineText(line), block, matches);
        for (const LineMatch& m : matches)
            if (line > from.line || m.begin >= from.byte) return DocumentMatch{line, m};
    }
    return std::nullopt;
}

}  // namespace vemra::editor
