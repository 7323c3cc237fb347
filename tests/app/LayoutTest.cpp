// The main window as laid out: menus and captions byte for byte, pictures, hints, shortcuts, hidden controls.
#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// Walks the direct children of a menu bar or pop-up in order and doesn't descend into submenus, so
// each submenu needs a call of its own. A separator becomes "-", which lets one vector comparison
// cover captions, grouping and order together. Any other entry must have a GtkLabel as its child;
// the text read from it has mnemonic underscores and markup already removed.
std::vector<std::string> captions(GtkWidget* menu) {
    std::vector<std::string> out;
    GList* kids = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* k = kids; k; k = k->next) {
        GtkWidget* item = GTK_WIDGET(k->data);
        if (GTK_IS_SEPARATOR_MENU_ITEM(item)) {
            out.emplace_back("-");
        } else {
            GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
            out.emplace_back(gtk_label_get_text(GTK_LABEL(label)));
        }
    }
    // The list belongs to the caller but the widgets in it still belong to the menu, so only the
    // list nodes are freed.
    g_list_free(kids);
    return out;
}

// A key with its modifiers. The default value, key 0 without modifiers, stands for "no shortcut"
// and is what shortcutOf returns when it finds none.
struct Key {
    guint key = 0;
    GdkModifierType mods = GdkModifierType(0);
    bool operator==(const Key&) const = default;
};

// The shortcut bound to a menu entry's "activate", as GTK shows it beside the caption.
Key shortcutOf(GtkWidget* item) {
    Key found;
    GList* closures = gtk_widget_list_accel_closures(item);
    for (GList* c = closures; c; c = c->next) {
        auto* closure = static_cast<GClosure*>(c->data);
        GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
        // The group is searched for the very closure it came from, compared by address. The lambda
        // captures nothing because GTK takes a plain C function pointer; the closure reaches it
        // through the data argument instead.
        GtkAccelKey* k = gtk_accel_group_find(
            group, [](GtkAccelKey*, GClosure* cl, gpointer data) -> gboolean { return cl == data; }, closure);
        // The found entry stays GTK's own, so its values are copied out and nothing is freed. With
        // several closures on one entry, the last one found wins.
        if (k) found = Key{k->accel_key, k->accel_mods};
    }
    g_list_free(closures);
    return found;
}

// The shortcut text drawn at the right of a menu entry, as the user reads it.
std::string shownShortcut(GtkWidget* item) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    // An entry with a plain label has no place for a shortcut and reads as "", not as a failure.
    if (!GTK_IS_ACCEL_LABEL(label)) return "";
    gtk_accel_label_refetch(GTK_ACCEL_LABEL(label));  // what a redraw would compute afresh
    const std::string shown = GTK_ACCEL_LABEL(label)->accel_string;
    // Blanks that pad the shortcut away from the caption are cut: "  Ctrl+F8" has its first
    // non-blank at 2 and gives "Ctrl+F8". Text of blanks alone gives "".
    const size_t start = shown.find_first_not_of(' ');
    return start == std::string::npos ? "" : shown.substr(start);
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsInOrder) {
    start();
    GtkWidget* bar = form().MainMenu1();
    EXPECT_EQ(captions(bar), (std::vector<std::string>{"Файл", "Правка", "Вставить", "Запуск", "Сервис", "Справка"}));
    // Finds a top entry by its caption and lists the submenu below it, so renaming a top entry
    // means changing its caption here as well as in the list above.
    auto sub = [&](const char* top) { return captions(gtk_menu_item_get_submenu(GTK_MENU_ITEM(findMenuItem(bar, {top})))); };
    EXPECT_EQ(sub("Файл"),
              (std::vector<std::string>{"first.pas", "-", "Создать", "Открыть", "Сохранить", "Сохранить как", "-", "Закрыть"}));
    EXPECT_EQ(sub("Правка"),
              (std::vector<std::string>{"Отменить", "Повторить", "-", "Вырезать", "Копировать", "Вставить", "Удалить",
                                        "Выделить Все", "-", "Найти…", "Заменить…", "Перейти к строке…"}));
    EXPECT_EQ(sub("Вставить"), (std::vector<std::string>{"Program", "begin end", "-", "If", "If else", "Case", "-", "For",
                                                         "While", "Repeat", "-", "Одномерный массив"}));
    // The check against the program's tests comes last, after a separator of its own.
    EXPECT_EQ(sub("Запуск"),
              (std::vector<std::string>{"Компилировать", "Компилировать с помощью скриптового файла", "-", "Выполнить",
                                        "Запуск с помощью скриптового файла", "-", "Проверить на тестах"}));
    EXPECT_EQ(sub("Сервис"), (std::vector<std::string>{"Настройки", "Список ключевых слов", "Создать ярлык для запуска", "-",
                                                       "Экспорт в html", "-", "Увеличить шрифт", "Уменьшить шрифт"}));
    EXPECT_EQ(sub("Справка"), (std::vector<std::string>{"О программе", "Автор"}));
    // The pop-up: a Latin "c" in "c помощью", a blank after "(sh-файла)", a separator, and the test check.
    EXPECT_EQ(
        captions(form().PopupMenu1()),
        (std::vector<std::string>{"Вырезать", "Копировать", "Вставить", "Удалить", "Выделить Все", "-", "Отменить", "Повторить",
                                  "-", "Компилировать", "Компилировать c помощью (sh-файла)", "-", "Выполнить",
                                  "Запуск с помощью (sh-файла) ", "-", "Остановка закрытия окна", "-", "Проверить на тестах"}));
}

TEST_F(MainWindowTest, EveryMenuEntryHasItsPictureAndOnlyTheListedEntriesHaveShortcuts) {
    start();
    struct Case {
        const char* item;
        Key key;
        const char* shown;
    };
    const Case shortcuts[] = {
        {"MenuItem31", {GDK_KEY_F8, GdkModifierType(0)}, "F8"},
        {"MenuItem32", {GDK_KEY_F8, GDK_CONTROL_MASK}, "Ctrl+F8"},
        {"MenuItem39", {GDK_KEY_F5, GdkModifierType(0)}, "F5"},
        {"MenuItem46", {GDK_KEY_F5, GDK_CONTROL_MASK}, "Ctrl+F5"},
        {"MenuItem58", {GDK_KEY_F9, GDK_CONTROL_MASK}, "Ctrl+F9"},
        {"MenuItem24", {GDK_KEY_s, GDK_CONTROL_MASK}, "Ctrl+S"},
        {"MenuItem23", {GDK_KEY_o, GDK_CONTROL_MASK}, "Ctrl+O"},
        {"MenuItem60", {GDK_KEY_f, GDK_CONTROL_MASK}, "Ctrl+F"},
        {"MenuItem61", {GDK_KEY_h, GDK_CONTROL_MASK}, "Ctrl+H"},
        {"MenuItem62", {GDK_KEY_g, GDK_CONTROL_MASK}, "Ctrl+G"},
        // Only the keypad's plus and minus work, so the label names them.
        {"MenuItem50", {GDK_KEY_KP_Add, GDK_CONTROL_MASK}, "Ctrl+Num +"},
        {"MenuItem51", {GDK_KEY_KP_Subtract, GDK_CONTROL_MASK}, "Ctrl+Num -"},
    };
    // The binding and the drawn text are read by separate routes, the accelerator group and the
    // label, since one can be right while the other is not: the keypad plus is bound as
    // GDK_KEY_KP_Add but has to read "Ctrl+Num +".
    for (const auto& c : shortcuts) {
        EXPECT_EQ(shortcutOf(form().widget(c.item)), c.key) << c.item;
        EXPECT_EQ(shownShortcut(form().widget(c.item)), c.shown) << c.item;
    }
    EXPECT_EQ(shortcutOf(form().widget("MenuItem25")), Key{}) << "save as has none";
    EXPECT_EQ(shortcutOf(form().widget("MenuItem13")), Key{}) << "pop-up entries carry no shortcuts";
    for (const char* name : {"MenuItem52", "MenuItem53", "MenuItem56", "MenuItem54", "MenuItem37", "MenuItem14", "MenuItem8"}) {
        GtkWidget* image = gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(form().widget(name)));
        // ASSERT rather than EXPECT, because the next call needs a real image. The first entry
        // without one ends the whole test.
        ASSERT_NE(image, nullptr) << name;
        GdkPixbuf* pix = gtk_image_get_pixbuf(GTK_IMAGE(image));
        ASSERT_NE(pix, nullptr) << name;
        EXPECT_EQ(gdk_pixbuf_get_width(pix), 16) << name;
    }
}

TEST_F(MainWindowTest, ToolbarButtonsShowPicturesAndHintsAndTakeNoFocus) {
    start();
    // A null hint means the button must have no tooltip.
    const std::pair<const char*, const char*> hints[] = {
        {"SpeedButton12", "Шаблон консольной программы"},
        {"SpeedButton5", "Шаблон консольной программы"},
        {"SpeedButton6", nullptr},
        {"SpeedButton4", nullptr},
        {"SpeedButton3", nullptr},
        {"SpeedButton9", nullptr},
        {"SpeedButton11", "Компилировать с помощью скриптового файла"},
        {"SpeedButton8", "Компилировать с помощью скриптового файла"},
        {"SpeedButton10", "Запуск с помощью скриптового файла"},
        {"SpeedButton2", "Выполнить"},
    };
    for (const auto& [name, hint] : hints) {
        GtkWidget* b = form().widget(name);
        EXPECT_TRUE(gtk_widget_get_visible(b)) << name;
        // A button that can't take focus leaves the keyboard where it was when clicked, so typing
        // can go on in the editor.
        EXPECT_FALSE(gtk_widget_get_can_focus(b)) << name;
        gchar* tip = gtk_widget_get_tooltip_text(b);
        // Null on either side is turned into an empty string, as std::string can't be built from
        // null. An empty tooltip therefore counts as none.
        EXPECT_EQ(tip ? std::string(tip) : std::string(), hint ? std::string(hint) : std::string()) << name;
        g_free(tip);
        GtkWidget* image = gtk_bin_get_child(GTK_BIN(b));
        // The image must be the direct child: the cast on the next line relies on it, so a failure
        // stops the test here.
        ASSERT_TRUE(GTK_IS_IMAGE(image)) << name << ": the picture is the button's whole content";
        EXPECT_EQ(gdk_pixbuf_get_width(gtk_image_get_pixbuf(GTK_IMAGE(image))), 25) << name;
        EXPECT_EQ(gtk_button_get_label(GTK_BUTTON(b)), nullptr) << name;
    }
    const std::pair<const char*, const char*> captioned[] = {
        {"CheckBox1", "Очистить"}, {"CheckBox2", "Сжать"}, {"Button4", "F+"}, {"Button5", "F-"}};
    for (const auto& [name, caption] : captioned) EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(form().widget(name))), caption);
    gchar* tip = gtk_widget_get_tooltip_text(form().widget("CheckBox2"));
    EXPECT_STREQ(tip, "Сжать программу архиватором upx");
    g_free(tip);
    EXPECT_FALSE(form().checked("CheckBox1"));
    EXPECT_FALSE(form().checked("CheckBox2"));
}

TEST_F(MainWindowTest, ToolbarButtonsWithoutAHintHaveAnAccessibleName) {
    start();
    const std::pair<const char*, const char*> names[] = {{"SpeedButton6", "Открыть"},
                                                         {"SpeedButton4", "Сохранить"},
                                                         {"SpeedButton3", "Сохранить как"},
                                                         {"SpeedButton9", "Настройки"}};
    for (const auto& [control, name] : names) {
        // This string stays with the accessible object and must not be freed, unlike the tooltip
        // text below, which is a copy.
        const gchar* said = atk_object_get_name(gtk_widget_get_accessible(form().widget(control)));
        EXPECT_STREQ(said, name) << control;
        gchar* tip = gtk_widget_get_tooltip_text(form().widget(control));
        EXPECT_EQ(tip, nullptr) << control << ": the visible hints stay as they were";
        g_free(tip);
    }
}

TEST_F(MainWindowTest, HiddenControlsNeverAppear) {
    start();
    gtk_widget_show_all(GTK_WIDGET(form().window()));  // even a show-all leaves them hidden
    // Lets GTK handle the events that show-all caused, so that a control wrongly shown would be
    // mapped by the time it is checked.
    pump();
    for (const char* name : {"Label1", "RadioButton1", "RadioButton2", "RadioButton3", "Button1", "Button2", "Button3",
                             "SpeedButton1", "SpeedButton7"})
        EXPECT_FALSE(gtk_widget_get_mapped(form().widget(name))) << name;
    // The hidden controls still exist with their captions, and the first radio button is still the
    // chosen one.
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(form().widget("Button2"))), "Из CP866 в UTF8");
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(form().widget("Label1"))), "Кодировка выходного файла");
    EXPECT_TRUE(form().RadioButton1.checked());
}

TEST_F(MainWindowTest, EditorFillsThePanelBetweenToolbarAndStatusBar) {
    start();
    gtk_window_resize(form().window(), 900, 600);
    // A resize is only a request that the window system answers later; allocations read at once
    // could still be those of the old size.
    pump(100);
    GtkAllocation toolbar, editor, status;
    gtk_widget_get_allocation(form().widget("Panel1"), &toolbar);
    gtk_widget_get_allocation(form().SynEdit1().widget(), &editor);
    gtk_widget_get_allocation(form().widget("StatusBar1"), &status);
    EXPECT_LT(toolbar.y, editor.y);
    // The + 1 lets the editor end exactly where the status bar begins: with a bottom edge of 570
    // and status.y 570, 570 < 571 holds, while an overlap of one pixel gives 571 < 571 and fails.
    EXPECT_LT(editor.y + editor.height, status.y + 1);
    EXPECT_GE(toolbar.height, 56);
    // A lower bound instead of an exact height, since toolbar and status bar heights can vary with
    // font and theme; of the 600 pixels asked for, the editor must get more than 400.
    EXPECT_GT(editor.height, 400);
    EXPECT_EQ(form().StatusBar1().simpleText(), "");
}

}  // namespace
}  // namespace vemra::app
