// A column block and whole lines through the "Правка" menu and the pop-up: the same clipboard as the keys.
#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using Lines = std::vector<std::string>;

TEST_F(MainWindowTest, TheEditMenuCopiesAndPastesAColumnBlockAsAColumn) {
    const vemra::test::ClipboardTurn clipboardTurn;  // it copies and reads back
    start();
    typeText(editorArea(), "abc\ndef\n");
    sendKey(editorArea(), GDK_KEY_Home, GDK_CONTROL_MASK);
    sendKey(editorArea(), GDK_KEY_Right);
    sendKey(editorArea(), GDK_KEY_Down, GdkModifierType(GDK_SHIFT_MASK | GDK_MOD1_MASK));
    for (int i = 0; i < 2; ++i) sendKey(editorArea(), GDK_KEY_Right, GdkModifierType(GDK_SHIFT_MASK | GDK_MOD1_MASK));
    activateMenu(form().MainMenu1(), {"Правка", "Копировать"});
    sendKey(editorArea(), GDK_KEY_End, GDK_CONTROL_MASK);
    activateMenu(form().PopupMenu1(), {"Вставить"});
    EXPECT_EQ(text(), (Lines{"abc", "def", "bc", "ef"}));

    // Whole lines cut from the menu go back in front of a line as lines.
    sendKey(editorArea(), GDK_KEY_L, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    sendKey(editorArea(), GDK_KEY_Up, GDK_SHIFT_MASK);
    activateMenu(form().PopupMenu1(), {"Вырезать"});
    EXPECT_EQ(text(), (Lines{"abc", "def"}));
    sendKey(editorArea(), GDK_KEY_Home, GDK_CONTROL_MASK);
    activateMenu(form().MainMenu1(), {"Правка", "Вставить"});
    EXPECT_EQ(text(), (Lines{"bc", "ef", "abc", "def"}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vemra::app
