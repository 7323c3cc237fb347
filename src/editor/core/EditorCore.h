// The edited text with all that is known about it: model, colours, compiler marks, completion words, search finds.
#pragma once

#include <vector>

#include "editor/core/CompilerMarks.h"
#include "editor/core/EditorModel.h"
#include "editor/core/FoundRanges.h"
#include "editor/core/Highlighter.h"
#include "system/LineBreaks.h"

namespace vemra::editor {

// What the editor widget draws and the program talks to, without any
// toolkit: the widget paints the rows DisplayModel builds from it, the HTML
// export reads its highlighter. The model owns the document; the highlighter
// and the marks listen to it for as long as the core lives.
// Identity: the document holds pointers to the highlighter and the marks.
class EditorCore {
public:
    EditorCore();
    ~EditorCore();
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;
    EditorCore(EditorCore&&) = delete;
    EditorCore& operator=(EditorCore&&) = delete;

    EditorModel& model() { return model_; }
    const EditorModel& model() const { return model_; }
    Document& document() { return model_.document(); }
    const Document& document() const { return model_.document(); }
    Highlighter& highlighter() { return highlighter_; }

    // The compiler's marks of the last check, drawn as wavy underlines.
    const CompilerMarks& compilerMarks() const { return marks_; }
    void setCompilerMarks(std::vector<CompilerMark> marks) { marks_.set(std::move(marks)); }
    // The mark texts under a display column of a line, one a line; empty when none.
    std::string markTextAt(Line line, Column column) const;

    // Words offered by completion, in file order.
    const Lines& completionWords() const { return completionWords_; }
    void setCompletionWords(Lines words) { completionWords_ = std::move(words); }

    // What a search found, sorted by line and byte; shown until replaced.
    const FoundRanges& foundRanges() const { return found_; }
    void setFoundRanges(FoundRanges ranges) { found_ = std::move(ranges); }

    // Double-click: selects the run of one character class (a word, blanks,
    // punctuation) at a display column; past a line's end it only moves the caret there.
    void selectWordAt(Line line, Column column);

private:
    EditorModel model_;
    Highlighter highlighter_{model_.document()};
    CompilerMarks marks_{model_.document()};
    Lines completionWords_;
    FoundRanges found_;
};

}  // namespace vemra::editor
