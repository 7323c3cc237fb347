// How a selection between anchor and caret is read: as running text, as a rectangle of columns, or as whole lines.
#pragma once

#include <cstdint>

namespace vemra::editor {

enum class SelectionMode : uint8_t {
    Normal,  // the text from the earlier end to the later one
    Column,  // the same display columns on every line between them
    Line,    // every line between them, whole, with its line break
};

}  // namespace vemra::editor
