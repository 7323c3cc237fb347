// A small real window driven through the harness: keys, accelerators, menus, clicks, dialogs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>

#include "support/GuiHarness.h"
#include "system/Error.h"
#include "widgets/ErrorReport.h"
#include "widgets/Signal.h"

namespace vemra {
namespace {

using namespace vemra::test;
using widgets::connectSignal;

// A window with the kinds of control the program's windows are made of.
struct DemoWindow {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* menuBar = gtk_menu_bar_new();
    GtkWidget* entry = gtk_entry_new();
    GtkWidget* check = gtk_check_button_new_with_label("Очистить");
    GtkWidget* failing = gtk_button_new_with_label("Сбой");
    GtkWidget* hidden = gtk_button_new_with_label("Скрытая");
    int opened = 0;

    DemoWindow() {
        gtk_window_set_title(GTK_WINDOW(window), "Demo");
        gtk_window_set_default_size(GTK_WINDOW(window), 320, 160);
        // The window takes its own reference to the group, so the one held here is released below
        // once the accelerator is in place.
        GtkAccelGroup* accels = gtk_accel_group_new();
        gtk_window_add_accel_group(GTK_WINDOW(window), accels);

        GtkWidget* file = gtk_menu_item_new_with_label("Файл");
        GtkWidget* menu = gtk_menu_new();
        GtkWidget* open = gtk_menu_item_new_with_label("Открыть");
        gtk_widget_add_accelerator(open, "activate", accels, GDK_KEY_F8, GdkModifierType(GDK_CONTROL_MASK), GTK_ACCEL_VISIBLE);
        // The handler keeps this object's address, so a DemoWindow must stay where it was built
        // for as long as its window lives.
        connectSignal<void(GtkMenuItem*)>(open, "activate", [this](GtkMenuItem*) { ++opened; });
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), open);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(file), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(menuBar), file);
        g_object_unref(accels);

        gtk_widget_set_name(entry, "Edit1");
        gtk_widget_set_name(check, "CheckBox1");
        // The exception starts inside a GTK callback and must not unwind through GTK's C code. The
        // tests below rely on the connection made here turning it into a report box.
        connectSignal<void(GtkButton*)>(failing, "clicked",
                                        [](GtkButton*) { throw Error("Unable to create file \"x.pas\": Permission denied"); });
        // gtk_widget_show_all skips this button, so it sits in the widget tree unseen, for the
        // test that looks it up by label.
        gtk_widget_set_no_show_all(hidden, TRUE);

        GtkWidget* box = gtk_vbox_new(FALSE, 2);
        gtk_box_pack_start(GTK_BOX(box), menuBar, FALSE, FALSE, 0);
        for (GtkWidget* w : {entry, check, failing, hidden}) gtk_box_pack_start(GTK_BOX(box), w, FALSE, FALSE, 0);
        gtk_container_add(GTK_CONTAINER(window), box);
        showAndWait(window);
        // Focus is taken after showing, so that keys sent by the tests land in the entry.
        gtk_widget_grab_focus(entry);
    }
    ~DemoWindow() {
        // GTK holds the toplevel until it is destroyed explicitly; the widgets packed into it go
        // with it.
        gtk_widget_destroy(window);
        pump();
    }
};

TEST(Harness, TypesIntoTheFocusedControlIncludingCyrillic) {
    DemoWindow w;
    typeText(w.entry, "x := 'Привет';");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "x := 'Привет';");
    // One key removes one whole character, here the closing semicolon.
    sendKey(w.entry, GDK_KEY_BackSpace);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "x := 'Привет'");
    // A selection in an entry is the display's primary selection, which a
    // test beside this one may take between two keys: then it is made again.
    for (int attempt = 0; attempt < 5 && *gtk_entry_get_text(GTK_ENTRY(w.entry)); ++attempt) {
        sendKey(w.entry, GDK_KEY_Home);
        // Shift+End extends the selection from the start, where Home put the cursor, to the end,
        // so a single Delete empties the entry.
        sendKey(w.entry, GDK_KEY_End, GDK_SHIFT_MASK);
        sendKey(w.entry, GDK_KEY_Delete);
    }
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "");
}

TEST(Harness, ReachesACommandByShortcutAndByMenu) {
    DemoWindow w;
    // The entry has the focus, yet the shortcut still reaches the menu item, because the window's
    // accelerator group handles it.
    sendKey(w.entry, GDK_KEY_F8, GDK_CONTROL_MASK);
    EXPECT_EQ(w.opened, 1);
    activateMenu(w.menuBar, {"Файл", "Открыть"});
    EXPECT_EQ(w.opened, 2);
    // A path whose last label does not exist gives null.
    EXPECT_EQ(findMenuItem(w.menuBar, {"Файл", "Закрыть"}), nullptr);
}

TEST(Harness, ClicksAndReadsBackState) {
    DemoWindow w;
    GtkWidget* check = findByName(w.window, "CheckBox1");
    ASSERT_EQ(check, w.check);
    clickButton(check);
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check)));
    // The first click checked the box and this one must clear it, so each way of clicking has to
    // toggle exactly once.
    clickAt(check, 5, 5);
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check)));
    // The lookup by label also finds invisible buttons, so finding one does not prove that the
    // user can see it.
    EXPECT_FALSE(gtk_widget_get_visible(findButtonByLabel(w.window, "Скрытая")));
}

TEST(Harness, AFailingHandlerIsReportedInAModalBoxAndTheWindowGoesOn) {
    DemoWindow w;
    std::vector<std::string> shown;
    // The answer is set up before the click, because the box opens and is answered while
    // clickButton is still running.
    answerNextDialog([&](GtkWindow* box) {
        EXPECT_STREQ(gtk_window_get_title(box), "Ошибка");
        shown = labelTexts(GTK_WIDGET(box));
        // A failed ASSERT leaves only this lambda, not the test, and would skip the OK click.
        ASSERT_NE(findButtonByLabel(GTK_WIDGET(box), "Прервать"), nullptr);
        clickButton(findButtonByLabel(GTK_WIDGET(box), "OK"));
    });
    clickButton(w.failing);
    // No answer left waiting means that the box really appeared.
    EXPECT_FALSE(dialogAnswerPending());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Unable to create file \"x.pas\": Permission denied"), shown.end());
    typeText(w.entry, "ok");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w.entry)), "ok");
}

TEST(Harness, AbortInTheReportEndsTheProgram) {
    DemoWindow w;
    bool aborted = false;
    // With this action in place the abort button only sets a flag, so the test process lives on to
    // check it.
    widgets::ErrorReport::setAbortAction([&] { aborted = true; });
    answerNextDialog([](GtkWindow* box) { clickButton(findButtonByLabel(GTK_WIDGET(box), "Прервать")); });
    clickButton(w.failing);
    EXPECT_TRUE(aborted);
}

TEST(Harness, SavesAScreenshotAsPng) {
    DemoWindow w;
    const auto path = artifactDir() + "/harness-demo.png";
    ASSERT_TRUE(saveScreenshot(path));
    GdkPixbuf* shot = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    ASSERT_NE(shot, nullptr);
    // At least, not exactly, the window's default width of 320: the picture may cover more than
    // the window.
    EXPECT_GE(gdk_pixbuf_get_width(shot), 320);
    g_object_unref(shot);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vemra
