// Completion: first match in list order, and the accepted entry put in as one undo step.
#include "editor/core/Completion.h"

#include "editor/core/CaretWord.h"
#include "editor/core/CaseFold.h"
#include "editor/core/EditorModel.h"

namespace vemra::editor {

std::optional<size_t> Completion::firstMatch(const Words& words, std::string_view word) {
    for (size_t i = 0; i < words.size(); ++i)
        if (startsWithIgnoringCase(words[i], word)) return i;
    return std::nullopt;
}

Completion::Outcome Completion::execute(EditorModel& model, const Words& words) {
    if (words.empty()) return Outcome::Nothing;
    if (selected_ && *selected_ >= words.size()) selected_.reset();  // the list was replaced by a shorter one
    follow(model, words);
    if (words.size() == 1) {
        accept(model, words, false);
        return Outcome::Accepted;
    }
    return Outcome::Open;
}

void Completion::follow(const EditorModel& model, const Words& words) {
    if (const auto match = firstMatch(words, CaretWord::before(model, kEndOfTokenChars))) selected_ = match;
}

void Completion::accept(EditorModel& model, const Words& words, bool leftPartOnly) {
    if (!selected_ || *selected_ >= words.size()) return;
    const std::string& entry = words[*selected_];
    const Position caret = model.caret();
    const Document& doc = model.document();
    // Past the end of the line the caret has no identifier around it: the
    // entry goes in at the caret itself, after the blanks that reach it.
    CaretWord::Range range{caret.byte, caret.byte};
    if (model.caretBeyond() == 0 && doc.hasLine(caret.line))
        range = CaretWord::identifierAround(doc.lineText(caret.line), caret.byte, leftPartOnly);

    // One step, which undo reverts with the caret back where it was.
    model.beginUndoGroup();
    if (range.from != range.to || model.hasSelection()) model.setSelection({caret.line, range.from}, {caret.line, range.to});
    if (entry.empty()) model.deleteSelection();
    else model.paste(entry);
    model.endUndoGroup();
}

}  // namespace vemra::editor
