// The word before the caret and the identifier around it, as completion and word expansion see them.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/core/Types.h"

namespace vemra::editor {

class EditorModel;

// Both completion components look back from the caret, each stopping at its own
// set of end characters; both replace bytes of the caret's line only.
struct CaretWord {
    // The bytes just before `caret` that are neither blanks, control bytes nor
    // one of `endChars`. Every other byte belongs to the word, so "a+wr" is one
    // word and a Cyrillic word is taken whole. A caret past the end of the line
    // (`beyond` > 0, or a byte past its size) has an empty word before it.
    static std::string_view before(std::string_view line, Byte caret, int64_t beyond, std::string_view endChars);
    // The same for the model's caret.
    static std::string_view before(const EditorModel& model, std::string_view endChars);

    // The identifier characters (letters of any script, digits, underscore)
    // around `caret`: [from, to). With `leftOnly` the range ends at the caret.
    struct Range {
        Byte from;
        Byte to;
    };
    static Range identifierAround(std::string_view line, Byte caret, bool leftOnly);
};

}  // namespace vemra::editor
