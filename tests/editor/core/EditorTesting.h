// Helpers for the editor core tests: a model with given lines, key presses through the standard table.
#pragma once

#include <string>
#include <vector>

#include "editor/core/EditorModel.h"
#include "editor/core/KeyTable.h"
#include "support/ProgramEdits.h"
#include "system/SafeSave.h"

namespace vemra::editor::test {

inline std::vector<std::string> linesOf(const Document& doc) {
    std::vector<std::string> out;
    for (int64_t i = 0; i < doc.lineCount(); ++i) out.emplace_back(doc.lineText(Line(i)));
    return out;
}

// Saves as the program's save command does: the safe save, then the change bar's marks.
inline void save(Document& doc, const std::string& path) {
    saveFileSafely(path, doc.text());
    doc.markAllSaved();
}

// A program of nested blocks, for folding: a routine (lines 1-7) holding an
// if whose begin..end is lines 4-6, and the main block.
inline constexpr const char* kFoldDemo =
    "program Demo;\n"
    "procedure Greet(name: string);\n"
    "begin\n"
    "  if name <> '' then\n"
    "  begin\n"
    "    writeln('Привет, ', name);\n"
    "  end;\n"
    "end;\n"
    "begin\n"
    "  Greet('мир');\n"
    "end.\n";

inline Position pos(int64_t line, int64_t byte) { return {Line(line), Byte(byte)}; }

// Presses a key as the view would: a command from the standard table, run by the model.
inline void press(EditorModel& model, Key key, Modifiers mods = Modifiers::None) {
    static const KeyTable table = KeyTable::standard();
    const auto command = table.find(key, mods);
    if (command) model.execute(*command);
}

inline void pressTimes(EditorModel& model, int times, Key key, Modifiers mods = Modifiers::None) {
    for (int i = 0; i < times; ++i) press(model, key, mods);
}

// A model holding `lines` as loaded text, the caret at `caret`.
struct Editor {
    EditorModel model;
    explicit Editor(const std::vector<std::string>& lines, Position caret = {}) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        vemra::test::openText(model.document(), text);
        model.setSelection(caret, caret);
    }
    std::vector<std::string> lines() const { return linesOf(model.document()); }
    void type(const std::string& text) { model.typeText(text); }
    void key(Key k, Modifiers m = Modifiers::None) { press(model, k, m); }
};

}  // namespace vemra::editor::test
