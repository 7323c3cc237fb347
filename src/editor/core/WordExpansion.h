// Word expansion (Shift+Space): a known word before the caret is replaced by its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemra::editor {

class EditorModel;

class WordExpansion {
public:
    // Where the word before the caret ends; braces too, unlike completion.
    static constexpr std::string_view kEndOfTokenChars = "()[].{}";

    struct Entry {
        std::string trigger;
        std::vector<std::string> replacement;  // lines; empty: the word just goes
    };

    // The program's list: four words that expand to nothing.
    static WordExpansion standard();

    explicit WordExpansion(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // Looks the word before the caret up, letters compared without regard to
    // case. When found, the word is replaced by the entry's lines as one undo
    // step and true is returned; otherwise nothing changes.
    bool execute(EditorModel& model) const;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace vemra::editor
