// The change-bar state of one line: whether it differs from the text last loaded or saved.
#pragma once

#include <cstdint>

namespace vemra::editor {

enum class ChangeState : uint8_t {
    Unchanged,  // as loaded or put in as a whole new text; no mark in the change bar
    Modified,   // edited since the text was loaded or last saved
    Saved,      // was modified, and the text has been saved since
};

}  // namespace vemra::editor
