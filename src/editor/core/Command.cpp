// Names of the editor's commands, and which of them the model carries out itself.
#include "editor/core/Command.h"

#include <array>

namespace vemra::editor {
namespace {

#define VEMRA_COMMAND_NAME(name) std::string_view(#name),
constexpr std::array<std::string_view, kCommandCount> kNames = {VEMRA_EDITOR_COMMANDS(VEMRA_COMMAND_NAME)};
#undef VEMRA_COMMAND_NAME

}  // namespace

std::string_view commandName(Command command) {
    const auto i = static_cast<size_t>(command);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

bool executedByModel(Command command) {
    switch (command) {
    // The clipboard lives in the view's toolkit: it calls copy(), cut() and paste().
    case Command::Copy:
    case Command::Cut:
    case Command::Paste: return false;
    default:
        // Everything up to the marked word is the model's; completion and word
        // expansion are the view's.
        return command <= Command::ToggleMarkupWord;
    }
}

}  // namespace vemra::editor
