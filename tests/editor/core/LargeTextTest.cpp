// Texts at the sizes pupils never reach but the editor must still handle: a 5 MB line, 150,000 lines.
#include <gtest/gtest.h>

#include "EditorTesting.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using test::pos;

TEST(LargeText, AFiveMegabyteLineTakesTypingMovingAndSelecting) {
    EditorModel m;
    std::string line;
    line.reserve(5'000'000);
    while (line.size() < 5'000'000) line += "x := \xD0\xB6 + (y * 2); ";
    vemra::test::openText(m.document(), line);
    const auto middle = static_cast<int64_t>(line.size() / 2);
    // The size counts bytes and the column counts places on screen: each 19-byte piece takes 18
    // columns, so a third of the size still falls inside the line.
    m.moveCaretTo(Line(0), Column(static_cast<int64_t>(line.size() / 3)), false);
    for (int i = 0; i < 50; ++i) m.typeText("a");
    m.execute(Command::SelWordRight);
    m.execute(Command::SelRight);
    m.execute(Command::Tab);
    m.execute(Command::DeleteLastChar);
    m.execute(Command::LineEnd);
    m.typeText("end");
    m.execute(Command::WordLeft);
    m.setSelection(pos(0, middle - middle % 23), pos(0, 0));
    m.execute(Command::DeleteChar);
    // Checked while the edits still stand, before undo takes them back.
    m.checkInvariants();
    while (m.undo()) {}
    // Undo ran until nothing was left, so this also needs opening the text not to be an undo step.
    EXPECT_EQ(m.document().lineText(Line(0)), line);
}

TEST(LargeText, AHundredAndFiftyThousandLinesTakeEditsInTheMiddle) {
    EditorModel m;
    std::string text;
    for (int i = 0; i < 150'000; ++i) text += "  writeln('line " + std::to_string(i) + "');\n";
    vemra::test::openText(m.document(), text);
    m.moveCaretTo(Line(75'000), Column(2), false);
    m.typeText("x");
    m.execute(Command::LineBreak);
    m.execute(Command::DeleteLine);
    // Goes straight to the document, yet the model's undo must take it back too.
    m.document().insert(Line(100'000), "inserted");
    m.execute(Command::EditorBottom);
    m.execute(Command::LineBreak);
    m.execute(Command::SelectAll);
    m.execute(Command::BlockIndent);
    EXPECT_EQ(m.document().lineText(Line(75'000)), "    x");
    EXPECT_EQ(m.document().lineText(Line(75'001)), "    writeln('line 75001');");
    // 150,000, plus the break, minus the deleted line, plus the inserted one, plus the break at
    // the bottom.
    EXPECT_EQ(m.document().lineCount(), 150'002);
    while (m.undo()) {}
    EXPECT_EQ(m.document().text(), text);
}

}  // namespace
}  // namespace vemra::editor
