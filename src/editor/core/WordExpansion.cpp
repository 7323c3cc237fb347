// Word expansion: the trigger before the caret goes, its replacement lines come in its place.
#include "editor/core/WordExpansion.h"

#include "editor/core/CaretWord.h"
#include "editor/core/CaseFold.h"
#include "editor/core/EditorModel.h"

namespace vemra::editor {

WordExpansion WordExpansion::standard() { return WordExpansion({{"cin", {}}, {"cout", {}}, {"main", {}}, {"std", {}}}); }

bool WordExpansion::execute(EditorModel& model) const {
    const std::string_view word = CaretWord::before(model, kEndOfTokenChars);
    if (word.empty()) return false;
    for (const Entry& e : entries_) {
        if (!equalsIgnoringCase(word, e.trigger)) continue;
        std::string text;
        for (size_t i = 0; i < e.replacement.size(); ++i) {
            if (i > 0) text += '\n';
            text += e.replacement[i];
        }
        // The word is exactly the bytes before the caret on its line.
        const Position caret = model.caret();
        model.beginUndoGroup();
        model.setSelection({caret.line, caret.byte - static_cast<int64_t>(word.size())}, caret);
        if (text.empty()) model.deleteSelection();
        else model.paste(text);
        model.endUndoGroup();
        return true;
    }
    return false;
}

}  // namespace vemra::editor
