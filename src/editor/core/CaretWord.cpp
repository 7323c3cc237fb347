// Walking back from the caret over bytes, and both ways over identifier characters.
#include "editor/core/CaretWord.h"

#include <algorithm>

#include "editor/core/EditorModel.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

std::string_view CaretWord::before(std::string_view line, Byte caret, int64_t beyond, std::string_view endChars) {
    if (beyond > 0 || caret > utf8::endOf(line) || caret <= Byte(0)) return {};
    Byte from = caret;
    // Bytes, not characters: every byte of a multi-byte character is above
    // 32 and none is an end character, so a word never splits a character.
    while (from > Byte(0)) {
        const auto b = static_cast<unsigned char>(utf8::byteAt(line, from - 1));
        if (b <= 32 || endChars.find(static_cast<char>(b)) != std::string_view::npos) break;
        --from;
    }
    return utf8::slice(line, from, caret);
}

std::string_view CaretWord::before(const EditorModel& model, std::string_view endChars) {
    const Document& doc = model.document();
    const Position caret = model.caret();
    if (!doc.hasLine(caret.line)) return {};
    return before(doc.lineText(caret.line), caret.byte, model.caretBeyond(), endChars);
}

CaretWord::Range CaretWord::identifierAround(std::string_view line, Byte caret, bool leftOnly) {
    const Byte end = utf8::endOf(line);
    const Byte at = std::min(caret, end);
    const Byte from = utf8::runStart(line, at, utf8::CharClass::Word);
    const Byte to = leftOnly ? at : utf8::runEnd(line, at, utf8::CharClass::Word);
    return {from, to};
}

}  // namespace vemra::editor
