// Keeping the highlighter and the marks listening to the document; picking words and marks at a column.
#include "editor/core/EditorCore.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {

EditorCore::EditorCore() {
    document().addListener(&highlighter_);
    document().addListener(&marks_);
}

EditorCore::~EditorCore() {
    document().removeListener(&marks_);
    document().removeListener(&highlighter_);
}

std::string EditorCore::markTextAt(Line line, Column column) const {
    if (marks_.empty() || !document().hasLine(line)) return {};
    const std::string_view text = document().lineText(line);
    std::string found;
    for (const CompilerMark* m : marks_.onLine(line)) {
        const auto [from, to] = CompilerMarks::columnsOf(text, *m);
        if (column < from || column >= to) continue;
        // Two marks on one word (an error and the warning beside it) show both.
        if (!found.empty()) found += "\n";
        found += m->text;
    }
    return found;
}

void EditorCore::selectWordAt(Line line, Column column) {
    const Document& doc = document();
    if (doc.lineCount() == 0) return;
    line = std::min(line, doc.endLine() - 1);
    const std::string_view text = doc.lineText(line);
    const auto hit = utf8::byteAtColumn(text, column);
    if (hit.beyond > 0 || hit.byte >= utf8::endOf(text)) {
        model_.moveCaretTo(line, column, false);
        return;
    }
    const auto cls = utf8::classAt(text, hit.byte);
    model_.setSelection({line, utf8::runStart(text, hit.byte, cls)}, {line, utf8::runEnd(text, hit.byte, cls)});
}

}  // namespace vemra::editor
