// Changes to a document made the way the program makes them: a file opened, a line's text replaced or removed by positions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editor/core/Document.h"
#include "system/TextFile.h"

namespace vemra::test {

// `bytes` as a file holds them (any line breaks), as Unchanged lines: the
// replacement the program makes when it opens a file, and the history
// cleared as at start-up.
inline void openText(editor::Document& doc, std::string bytes) {
    doc.replaceAllText(std::move(bytes), editor::ChangeState::Unchanged, std::nullopt);
    doc.clearUndo();
}

// The same with a file's bytes, read whole before anything changes: a file
// that cannot be read throws FileReadError and leaves the text alone.
inline void openFile(editor::Document& doc, const std::string& path) {
    doc.replaceAllText(readFileBytes(path), editor::ChangeState::Unchanged, path);
    doc.clearUndo();
}

// A line's text replaced, as a replacement in the search bar does; a line
// break in `text`, of any kind, splits the line. A line that does not exist
// throws IndexError.
inline void replaceLine(editor::Document& doc, editor::Line line, std::string_view text) {
    doc.replace({line, editor::Byte(0)}, {line, doc.lineEnd(line)}, editor::Document::withLfBreaks(text));
}

// A line removed with its break; a line that does not exist throws IndexError.
inline void removeLine(editor::Document& doc, editor::Line line) {
    doc.replace({line, editor::Byte(0)}, {line + 1, editor::Byte(0)}, "");
}

}  // namespace vemra::test
