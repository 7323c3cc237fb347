// Walking back from the caret over bytes, and both ways over identifier characters.
#include "editor/core/CaretWord.h"

#include <algorithm>

#include "editor/core/EditorModel.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

std::string_view CaretWord::before(std::string_view line, Byte caret, int64_t beyond, std::string_view endChars) {
    const auto size = static_cast<int64_t>(line.size());
    if (beyond > 0 || caret.value > size || caret.value <= 0) return {};
    int64_t from = caret.value;
    // Bytes, not characters: every byte of a multi-byte character is above
    // 32 and none is an end character, so a word never splits a character.
    while (from > 0) {
        const auto b = static_cast<unsigned char>(line[static_cast<size_t>(from - 1)]);
        if (b <= 32 || endChars.find(static_cast<char>(b)) != std::string_view::npos) break;
        --from;
    }
    return line.substr(static_cast<size_t>(from), static_cast<size_t>(caret.value - from));
}

std::string_view CaretWord::before(const EditorModel& model, std::string_view endChars) {
    const Document& doc = model.document();
    const Position caret = model.caret();
    if (caret.line.value >= doc.lineCount()) return {};
    return before(doc.lineText(caret.line), caret.byte, model.caretBeyond(), endChars);
}

CaretWord::Range CaretWord::identifierAround(std::string_view line, Byte caret, bool leftOnly) {
    const auto size = static_cast<int64_t>(line.size());
    const int64_t at = std::min(caret.value, size);
    int64_t from = at;
    while (from > 0) {
        const int64_t prev = utf8::previousBoundary(line, from);
        if (utf8::classAt(line, prev) != utf8::CharClass::Word) break;
        from = prev;
    }
    int64_t to = at;
    if (!leftOnly)
        while (to < size && utf8::classAt(line, to) == utf8::CharClass::Word) to = utf8::nextBoundary(line, to);
    return {Byte(from), Byte(to)};
}

}  // namespace vemra::editor
