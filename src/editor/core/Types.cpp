// Anchors the editor core library; the index types themselves are header-only.
#include "editor/core/Types.h"

namespace vemra::editor {
static_assert(Line(3) - Line(1) == 2);
static_assert(Byte(2) + 1 == Byte(3));
}  // namespace vemra::editor
