// Read access to a document's lines, for the parts that only look (highlighter, exporter).
#pragma once

#include <string_view>

#include "editor/core/Types.h"

namespace vemra::editor {

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int64_t lineCount() const = 0;
    // The bytes of one line, without its break. Valid until the document changes.
    virtual std::string_view lineText(Line line) const = 0;

    // The line just past the last one, so loops and bounds stay in Line.
    Line endLine() const { return Line(lineCount()); }
    bool hasLine(Line line) const { return line >= Line(0) && line < endLine(); }
};

// Told after every change: lines [first, first + removed) were replaced by
// [first, first + inserted). An edit within one line is (line, 1, 1).
class LineChangeListener {
public:
    virtual ~LineChangeListener() = default;
    virtual void linesReplaced(Line first, int64_t removed, int64_t inserted) = 0;
    // Told when lines changed only their change state (a save marked them
    // Saved); the text is as it was.
    virtual void changeStatesMarked() {}
    // Told after an undo or redo brought back a whole text whose origin (see
    // Document::origin) differs from the one it replaced.
    virtual void originRestored() {}
};

}  // namespace vemra::editor
