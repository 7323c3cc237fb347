// The menus are built when first needed: by a key that may be a shortcut, the menu bar or the pop-up, never by typing text.
#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

class MenusOnDemandTest : public MainWindowTest {
protected:
    // A menu shows only if it can grab the pointer and keyboard, which fails
    // while a test in another process holds a menu open on the shared
    // display; such a click is simply tried again.
    bool clickUntilShown(const std::function<void()>& click, const std::function<GtkWidget*()>& menu) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            click();
            if (pumpUntil([&] { return menu() && gtk_widget_get_mapped(menu()); }, 250)) return true;
        }
        return false;
    }

    // Read through the main layout, which never builds the menus itself.
    bool menusBuilt() { return gtk_menu_item_get_submenu(GTK_MENU_ITEM(form().layout().widget("MenuItem17"))) != nullptr; }
};

TEST_F(MenusOnDemandTest, TypingTextLeavesThemUnbuiltAndAFunctionKeyBuildsThem) {
    start();
    pump();
    // Latin letters would open the completion list, which takes the keys.
    for (guint key : {GDK_KEY_1, GDK_KEY_space, GDK_KEY_Cyrillic_ya, GDK_KEY_Return, GDK_KEY_Left, GDK_KEY_BackSpace})
        sendKey(editorArea(), key);
    sendKey(editorArea(), GDK_KEY_Cyrillic_YA, GDK_SHIFT_MASK);
    EXPECT_NE(form().SynEdit1().lines().text().find("1 Я"), std::string::npos);
    EXPECT_FALSE(menusBuilt());
    // F3 ("find next") is a key of the window, not of a menu; like any
    // function key it may be a menu's, so it builds them.
    sendKey(editorArea(), GDK_KEY_F3);
    EXPECT_TRUE(menusBuilt());
    EXPECT_TRUE(errors.empty());
}

TEST_F(MenusOnDemandTest, AShortcutWorksBeforeTheMenusExist) {
    start();
    ASSERT_FALSE(menusBuilt());
    const int size = form().SynEdit1().fontSize();
    sendKey(editorArea(), GDK_KEY_KP_Add, GDK_CONTROL_MASK);
    EXPECT_EQ(form().SynEdit1().fontSize(), size + 1);
    EXPECT_TRUE(menusBuilt());
    EXPECT_TRUE(errors.empty());
}

TEST_F(MenusOnDemandTest, AClickOnTheMenuBarOpensAMenuThatDidNotExistYet) {
    start();
    ASSERT_FALSE(menusBuilt());
    GtkWidget* file = form().layout().widget("MenuItem17");
    EXPECT_TRUE(clickUntilShown([&] { clickAt(file, 5, 5); }, [&] { return gtk_menu_item_get_submenu(GTK_MENU_ITEM(file)); }));
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(form().layout().widget("MainMenu1")));
    pump();
    EXPECT_TRUE(errors.empty());
}

TEST_F(MenusOnDemandTest, TheEditorsPopUpOpensBeforeTheMenusExist) {
    start();
    ASSERT_FALSE(menusBuilt());
    // Only the click may build the menus, so the check looks without building.
    EXPECT_TRUE(clickUntilShown([&] { clickAt(editorArea(), 100, 40, 1, GdkModifierType(0), 3); },
                                [&] { return menusBuilt() ? form().PopupMenu1() : nullptr; }));
    gtk_menu_popdown(GTK_MENU(form().PopupMenu1()));
    pump();
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vemra::app
