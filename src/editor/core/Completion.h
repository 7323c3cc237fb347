// The completion list's logic without its window: matching the word before the caret, the selection, accepting.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra::editor {

class EditorModel;

// The entries are the application's word list, in its order; they are never
// sorted or filtered. The selection is kept from one opening to the next,
// as the list's own state: Ctrl+Space with a word that matches nothing leaves
// it where it was.
class Completion {
public:
    // Where the word before the caret ends.
    static constexpr std::string_view kEndOfTokenChars = "()[].";

    using Words = std::vector<std::string>;

    // The first entry, in list order, that begins with `word`, letters
    // compared without regard to case; an empty word matches the first entry.
    static std::optional<size_t> firstMatch(const Words& words, std::string_view word);

    enum class Outcome {
        Nothing,   // the list is empty
        Accepted,  // a single entry was put in place (or nothing was selected to put)
        Open,      // the caller shows the list with selected() highlighted
    };
    // Ctrl+Space: selects the first match of the word before the caret, then
    // accepts a single entry at once or asks for the list to be shown.
    Outcome execute(EditorModel& model, const Words& words);

    // After typing while the list is open: the selection follows the longer
    // word, or stays where it was when nothing matches.
    void follow(const EditorModel& model, const Words& words);

    std::optional<size_t> selected() const { return selected_; }
    void select(std::optional<size_t> index) { selected_ = index; }

    // Replaces the identifier around the caret (only its part left of the
    // caret when `leftPartOnly`) by the selected entry, as one undo step, the
    // caret after it. Without a selection nothing changes.
    void accept(EditorModel& model, const Words& words, bool leftPartOnly);

private:
    std::optional<size_t> selected_;
};

}  // namespace vemra::editor
