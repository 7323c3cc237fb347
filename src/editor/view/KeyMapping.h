// GDK key events translated into the editor's toolkit-neutral keys and modifiers.
#pragma once

#include <gdk/gdk.h>

#include "editor/core/Key.h"

namespace vemra::editor {

struct KeyPress {
    Key key = Key::None;
    Modifiers modifiers = Modifiers::None;
};

// Letters map by their Latin key, whatever layout is active (Ctrl+C on a
// Cyrillic layout is still Copy), using the first group of the keymap.
KeyPress translateKey(const GdkEventKey& event);

}  // namespace vemra::editor
