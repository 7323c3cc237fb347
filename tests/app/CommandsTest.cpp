// Every command of the main window reached the way a user reaches it: menu, pop-up, shortcut, toolbar.
#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using test::TempDir;

// The whole round trip works on "abc": copy and cut both take the full selection, two pastes give
// "abcabc", and delete, undo and redo then swap that text with an empty one. An empty document
// reads back as one empty string, not as an empty list.
TEST_F(MainWindowTest, EditingCommandsFromTheMenuAndThePopUp) {
    const vemra::test::ClipboardTurn clipboardTurn;  // it copies and reads back
    start();
    typeText(editorArea(), "abc");
    GtkWidget* bar = form().MainMenu1();
    GtkWidget* popup = form().PopupMenu1();
    activateMenu(bar, {"Правка", "Выделить Все"});
    activateMenu(popup, {"Копировать"});
    // Copying leaves the selection in place, so the cut that follows still takes all of "abc"
    // without selecting again.
    activateMenu(bar, {"Правка", "Вырезать"});
    EXPECT_EQ(text(), (std::vector<std::string>{""}));
    activateMenu(popup, {"Вставить"});
    activateMenu(bar, {"Правка", "Вставить"});
    EXPECT_EQ(text(), (std::vector<std::string>{"abcabc"}));
    activateMenu(popup, {"Выделить Все"});
    activateMenu(popup, {"Удалить"});
    EXPECT_EQ(text(), (std::vector<std::string>{""}));
    // One undo must bring back the whole deleted selection. The undo and redo steps then run a
    // second time with the menus exchanged, so that each command is reached from both the menu bar
    // and the pop-up.
    activateMenu(bar, {"Правка", "Отменить"});
    EXPECT_EQ(text(), (std::vector<std::string>{"abcabc"}));
    activateMenu(popup, {"Повторить"});
    EXPECT_EQ(text(), (std::vector<std::string>{""}));
    activateMenu(popup, {"Отменить"});
    activateMenu(bar, {"Правка", "Повторить"});
    EXPECT_EQ(text(), (std::vector<std::string>{""}));
    // Without a selection cut and delete change nothing and report nothing.
    typeText(editorArea(), "x");
    activateMenu(popup, {"Вырезать"});
    activateMenu(bar, {"Правка", "Удалить"});
    EXPECT_EQ(text(), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(errors.empty());
}

// Each route changes the size by one: the button, the menu and Ctrl with the keypad key add up to
// start + 3, and the same three routes downwards lead back to the start. A route that does nothing
// shows up in the sum.
TEST_F(MainWindowTest, FontSizeFromButtonsMenuAndKeypadShortcuts) {
    start();
    auto& ed = form().SynEdit1();
    // From here on this local hides the fixture's start(), so the window has to be opened before
    // it.
    const int start = ed.fontSize();
    clickButton(form().widget("Button4"));
    activateMenu(form().MainMenu1(), {"Сервис", "Увеличить шрифт"});
    sendKey(editorArea(), GDK_KEY_KP_Add, GDK_CONTROL_MASK);
    EXPECT_EQ(ed.fontSize(), start + 3);
    clickButton(form().widget("Button5"));
    activateMenu(form().MainMenu1(), {"Сервис", "Уменьшить шрифт"});
    sendKey(editorArea(), GDK_KEY_KP_Subtract, GDK_CONTROL_MASK);
    EXPECT_EQ(ed.fontSize(), start);
}

// Each entry ends in a blank because that is the key GTK takes as a press on a focused button or
// check box. Had a click moved the focus, the blank would go to the control and be missing from
// the text.
TEST_F(MainWindowTest, ClicksOnFontButtonsAndCheckBoxesLeaveTheKeyboardWithTheEditor) {
    start();
    auto& ed = form().SynEdit1();
    const int size = ed.fontSize();
    // A real click (press and release), then typing: the text reaches the
    // editor, and the blank does not press the clicked control a second time.
    const std::pair<const char*, std::string> cases[] = {
        {"Button4", "a "}, {"Button5", "b "}, {"CheckBox1", "c "}, {"CheckBox2", "d "}};
    std::string typed;
    for (const auto& [name, keys] : cases) {
        clickAt(form().widget(name), 5, 5);
        typeText(editorArea(), keys);
        // The text builds up over the rounds, "a " and then "a b ", so a keystroke lost in one
        // round also fails the later ones.
        typed += keys;
        // The window's focus widget, not the X focus, which GUI tests running
        // beside this one may take at any moment.
        EXPECT_EQ(gtk_window_get_focus(form().window()), editorArea()) << name;
        EXPECT_EQ(text(), (std::vector<std::string>{typed})) << name;
    }
    // Button4 adds one and Button5 takes it away, so the size ends where it began. Each check box
    // got a single click and must still be ticked; a blank reaching it would have cleared it
    // again.
    EXPECT_EQ(ed.fontSize(), size);
    EXPECT_TRUE(form().checked("CheckBox1"));
    EXPECT_TRUE(form().checked("CheckBox2"));
}

TEST_F(MainWindowTest, DialogsOpenModallyFromMenuAndToolbar) {
    start();
    struct Case {
        std::function<void()> open;
        const char* title;
    } cases[] = {
        {[&] {
             activateMenu(form().MainMenu1(), {"Сервис", "Настройки"});
         },
         "Настройки"},
        {[&] { clickButton(form().widget("SpeedButton9")); }, "Настройки"},
        {[&] {
             activateMenu(form().MainMenu1(), {"Сервис", "Список ключевых слов"});
         },
         "Список ключевых слов"},
        {[&] {
             activateMenu(form().MainMenu1(), {"Справка", "О программе"});
         },
         "О проекте Vemra"},
        {[&] {
             activateMenu(form().MainMenu1(), {"Справка", "Автор"});
         },
         "Автор"},
    };
    for (auto& c : cases) {
        std::string seen;
        bool modal = false;
        // The answer is set up before the dialog opens, because opening returns only after the
        // dialog has closed. The handler therefore runs inside c.open(), while the locals it
        // captures by reference are still alive.
        answerNextDialog([&](GtkWindow* w) {
            seen = gtk_window_get_title(w);
            modal = gtk_window_get_modal(w);
            GdkEvent* ev = gdk_event_new(GDK_DELETE);
            // gdk_event_free() drops a reference to the event's window, so the event needs one of
            // its own; without it the dialog's window would lose a reference it still counts on.
            ev->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(w))));
            gtk_main_do_event(ev);
            gdk_event_free(ev);
        });
        c.open();
        EXPECT_EQ(seen, c.title);
        EXPECT_TRUE(modal) << c.title;
    }
}

TEST_F(MainWindowTest, DocumentCommandsFromMenuAndToolbar) {
    start();
    // "Создать" from the toolbar, then "Сохранить" asks for a name (none yet).
    clickButton(form().widget("SpeedButton5"));
    EXPECT_EQ(text(), kConsoleTemplate);
    const std::string first = dir.file("work/one.pas");
    answerFileDialog(dir.file("work/one"));  // typed without extension
    clickButton(form().widget("SpeedButton4"));
    EXPECT_EQ(S.FULLFILENAME, first);
    EXPECT_EQ(TempDir::read(first), joinLinesLf(kConsoleTemplate));

    // "Сохранить как" from the menu onto a new name, then cancelled once.
    typeText(editorArea(), "x");
    const std::string second = dir.file("work/two.pas");
    // Every file dialog answer is queued before the command that opens the dialog, as the command
    // does not return until the dialog is answered.
    answerFileDialog(second);
    activateMenu(form().MainMenu1(), {"Файл", "Сохранить как"});
    EXPECT_EQ(S.FULLFILENAME, second);
    // A cancelled dialog must leave the document under its previous name, here two.pas.
    answerFileDialog("", true);
    clickButton(form().widget("SpeedButton3"));
    EXPECT_EQ(S.FULLFILENAME, second);

    // "Открыть" from the toolbar and the menu.
    answerFileDialog(first);
    clickButton(form().widget("SpeedButton6"));
    // The editor held the text with the extra "x" until now, so getting the plain template back
    // shows that it was read from one.pas.
    EXPECT_EQ(text(), kConsoleTemplate);
    EXPECT_EQ(form().caption(), first);
    dir.write("work/three.pas", "begin\r\nend.\r\n");
    answerFileDialog(dir.file("work/three.pas"));
    activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
    // The CRLF line ends are taken off on loading, so no carriage return stays in the lines.
    EXPECT_EQ(text(), (std::vector<std::string>{"begin", "end."}));
    EXPECT_EQ(currentDir(), std::filesystem::canonical(workDir()).string());
    answerFileDialog("", true);
    activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
    EXPECT_EQ(S.FULLFILENAME, dir.file("work/three.pas"));

    // first.pas from the menu, then from the toolbar.
    activateMenu(form().MainMenu1(), {"Файл", "first.pas"});
    // first.pas lies in the program's folder, not beside the document opened last, and choosing it
    // also writes the template to disk there.
    EXPECT_EQ(S.FULLFILENAME, progDir() + "first.pas");
    EXPECT_EQ(TempDir::read(progDir() + "first.pas"), joinLinesLf(kConsoleTemplate));
    EXPECT_EQ(form().caption(), dir.file("work/three.pas")) << "first.pas leaves the caption alone";
    clickButton(form().widget("SpeedButton12"));
    EXPECT_EQ(text(), kConsoleTemplate);
    EXPECT_TRUE(errors.empty()) << errors.front();

    activateMenu(form().MainMenu1(), {"Файл", "Закрыть"});
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(form().window())));
}

TEST_F(MainWindowTest, FragmentsFromTheInsertMenuAndThePopUp) {
    start();
    // The expected text is built from the fragments' own lines, so rewording a fragment needs no
    // change here, while a renamed menu entry does.
    const std::pair<const char*, const Fragment*> entries[] = {
        {"Program", &fragments::kProgram}, {"begin end", &fragments::kBeginEnd}, {"If", &fragments::kIf},
        {"If else", &fragments::kIfElse},  {"Case", &fragments::kCase},          {"For", &fragments::kFor},
        {"While", &fragments::kWhile},     {"Repeat", &fragments::kRepeat},      {"Одномерный массив", &fragments::kArray},
    };
    for (const auto& [caption, fragment] : entries) {
        SCOPED_TRACE(caption);
        setText({"l1", "l2", "l3", "l4", "l5"});
        // The fragment must land as whole lines between l3 and l4, without splitting l3 at the
        // caret. The text also gains an empty last line, which the single undo has to remove
        // together with the fragment.
        form().SynEdit1().model().moveCaretTo(editor::Line(2), editor::Column(1), false);
        activateMenu(form().MainMenu1(), {"Вставить", caption});
        std::vector<std::string> expected{"l1", "l2", "l3"};
        expected.insert(expected.end(), fragment->lines.begin(), fragment->lines.end());
        expected.insert(expected.end(), {"l4", "l5", ""});
        EXPECT_EQ(text(), expected);
        EXPECT_EQ(form().SynEdit1().caretLineNumber(), 3);
        // One insertion is one undo step.
        activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
        EXPECT_EQ(text(), (std::vector<std::string>{"l1", "l2", "l3", "l4", "l5"}));
    }
    setText({"a", "b"});
    // This entry puts two lines below the first one and, unlike the fragments above, adds no empty
    // line at the end.
    activateMenu(form().PopupMenu1(), {"Остановка закрытия окна"});
    EXPECT_EQ(text(), (std::vector<std::string>{"a", "    //остановка закрытия окна", " readln(); ", "b"}));
}

}  // namespace
}  // namespace vemra::app
