// The main window's own shortcuts pressed as real keys in the real window, what each does, and the editor's keys beside them that they leave alone.
#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "editor/core/KeyTable.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using editor::Byte;
using editor::Line;
using editor::Position;

const std::vector<std::string> kProgram{"program walk;", "begin", "  writeln(1);", "  writeln(2);", "end."};

class MainWindowKeyWalkTest : public MainWindowTest {
public:
    using MainWindowTest::editorArea;
    using MainWindowTest::S;
    using MainWindowTest::text;
    editor::SearchBar& bar() { return form().SearchBar1(); }
    editor::EditorModel& model() { return form().SynEdit1().model(); }
    void caretAt(Line line, int64_t byte) { model().setSelection({line, Byte(byte)}, {line, Byte(byte)}); }
    // The selection as "line:begin-end" (lines from 0), "" without one.
    std::string selection() {
        if (!model().hasSelection()) return "";
        const Position a = model().selectionStart(), b = model().selectionEnd();
        return std::to_string(a.line.value) + ":" + std::to_string(a.byte.value) + "-" +
               (b.line == a.line ? "" : std::to_string(b.line.value) + ":") + std::to_string(b.byte.value);
    }
    std::string status() { return form().StatusBar1().simpleText(); }
    std::string saved() { return TempDir::read(S.FULLFILENAME); }
    // A search for `word` typed into the bar, which is then closed: F3 goes on with it.
    void searchedFor(const std::string& word) {
        bar().open(editor::SearchBar::Mode::Find);
        gtk_entry_set_text(GTK_ENTRY(bar().findField()), "");
        typeText(bar().findField(), word);
        bar().close();
        caretAt(Line(0), 0);
    }
    std::string onDisk;  // the file as it was before the row's key
    bool barShows(editor::SearchBar::Mode mode, GtkWidget* focus) {
        return bar().shown() && bar().mode() == mode && gtk_widget_is_focus(focus);
    }
};

using Step = std::function<void(MainWindowKeyWalkTest&)>;

struct Row {
    const char* name;
    guint keyval;
    GdkModifierType mods;
    Step before;  // what the key works on
    Step then;    // what the key did
};

constexpr auto kCtrl = GDK_CONTROL_MASK;
constexpr auto kCtrlShift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

std::vector<Row> rows(const std::string& other) {
    using T = MainWindowKeyWalkTest;
    using Mode = editor::SearchBar::Mode;
    return {
        // --- The window's shortcuts ---
        {"Ctrl+S saves", GDK_KEY_s, kCtrl, [](T& t) { typeText(t.editorArea(), "x"); },
         [](T& t) { EXPECT_EQ(t.saved(), "xprogram walk;\nbegin\n  writeln(1);\n  writeln(2);\nend.\n"); }},
        {"Ctrl+O opens", GDK_KEY_o, kCtrl, [other](T&) { answerFileDialog(other); },
         [other](T& t) {
             EXPECT_FALSE(dialogAnswerPending()) << "no file dialog came up";
             EXPECT_EQ(t.S.FULLFILENAME, other);
             EXPECT_EQ(t.text(), (std::vector<std::string>{"other"}));
         }},
        {"Ctrl+F opens the bar to find",
         GDK_KEY_f,
         kCtrl,
         {},
         [](T& t) {
             EXPECT_TRUE(t.barShows(Mode::Find, t.bar().findField()));
             EXPECT_FALSE(gtk_widget_get_visible(t.bar().replaceField()));
         }},
        {"Ctrl+H opens the bar to replace",
         GDK_KEY_h,
         kCtrl,
         {},
         [](T& t) {
             EXPECT_TRUE(t.barShows(Mode::Replace, t.bar().findField()));
             EXPECT_TRUE(gtk_widget_get_visible(t.bar().replaceField()));
         }},
        {"Ctrl+G opens the bar to go to a line",
         GDK_KEY_g,
         kCtrl,
         {},
         [](T& t) { EXPECT_TRUE(t.barShows(Mode::GoToLine, t.bar().lineField())); }},
        {"F3 finds the next match", GDK_KEY_F3, GdkModifierType(0), [](T& t) { t.searchedFor("writeln"); },
         [](T& t) { EXPECT_EQ(t.selection(), "2:2-9"); }},
        {"Shift+F3 finds the previous match, round the start", GDK_KEY_F3, GDK_SHIFT_MASK, [](T& t) { t.searchedFor("writeln"); },
         [](T& t) {
             EXPECT_EQ(t.selection(), "3:2-9");
             EXPECT_EQ(t.status(), "Поиск продолжен с конца текста");
         }},

        // --- The editor's keys beside them, as they were ---
        {"Ctrl+N inserts a line", GDK_KEY_n, kCtrl, [](T& t) { t.caretAt(Line(1), 2); },
         [](T& t) {
             EXPECT_EQ(t.text()[1], "be");
             EXPECT_EQ(t.text()[2], "gin");
             EXPECT_EQ(t.model().caret(), (Position{Line(1), Byte(2)}));
         }},
        {"Ctrl+Shift+N selects as usual again", GDK_KEY_N, kCtrlShift,
         [](T& t) { sendKey(t.editorArea(), GDK_KEY_L, kCtrlShift); },
         [](T& t) {
             sendKey(t.editorArea(), GDK_KEY_Right, GDK_SHIFT_MASK);
             EXPECT_EQ(t.model().selectionMode(), editor::SelectionMode::Normal);
             EXPECT_EQ(t.selection(), "0:0-1");
         }},
        {"Ctrl+M breaks the line", GDK_KEY_m, kCtrl, [](T& t) { t.caretAt(Line(1), 2); },
         [](T& t) {
             EXPECT_EQ(t.text()[1], "be");
             EXPECT_EQ(t.text()[2], "gin");
             EXPECT_EQ(t.model().caret(), (Position{Line(2), Byte(0)}));
         }},
        {"Ctrl+Y deletes the line", GDK_KEY_y, kCtrl, {}, [](T& t) { EXPECT_EQ(t.text()[0], "begin"); }},
        // Letters typed, with and without Shift, are text.
        {"s types itself", GDK_KEY_s, GdkModifierType(0), {}, [](T& t) { EXPECT_EQ(t.text()[0], "sprogram walk;"); }},
        {"Shift+F types itself", GDK_KEY_F, GDK_SHIFT_MASK, {}, [](T& t) { EXPECT_EQ(t.text()[0], "Fprogram walk;"); }},
        {"g types itself", GDK_KEY_g, GdkModifierType(0), {}, [](T& t) { EXPECT_EQ(t.text()[0], "gprogram walk;"); }},
        // With Shift the window's letters are nobody's keys: nothing happens.
        {"Ctrl+Shift+S does nothing", GDK_KEY_S, kCtrlShift, [](T& t) { typeText(t.editorArea(), "y"); },
         [](T& t) { EXPECT_EQ(t.saved(), t.onDisk); }},
        {"Ctrl+Shift+F does nothing", GDK_KEY_F, kCtrlShift, {}, [](T& t) { EXPECT_FALSE(t.bar().shown()); }},
        {"Ctrl+Shift+H does nothing", GDK_KEY_H, kCtrlShift, {}, [](T& t) { EXPECT_FALSE(t.bar().shown()); }},
        {"Ctrl+Shift+G does nothing", GDK_KEY_G, kCtrlShift, {}, [](T& t) { EXPECT_FALSE(t.bar().shown()); }},
    };
}

TEST_F(MainWindowKeyWalkTest, EachShortcutOfTheWindowDoesItsWorkAndTheEditorsKeysBesideThemStayAsTheyWere) {
    const std::string source = dir.write("work/walk.pas", "program walk;\nbegin\nend.\n");
    const std::string other = dir.write("work/other.pas", "other\n");
    start(source);
    for (const Row& row : rows(other)) {
        SCOPED_TRACE(row.name);
        // Each row on the same program in walk.pas, the caret at its start, the bar closed.
        if (bar().shown()) bar().close();
        if (S.FULLFILENAME != source) form().OpenFile(source);
        setText(kProgram);
        onDisk = saved();
        model().execute(editor::Command::NormalSelect);
        caretAt(Line(0), 0);
        form().StatusBar1().setSimpleText("");
        form().SynEdit1().grabFocus();
        if (row.before) row.before(*this);
        sendKey(editorArea(), row.keyval, row.mods);
        row.then(*this);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// No key of the editor's table is taken by a shortcut of the window, which
// would see it first: each reaches the editor.
TEST_F(MainWindowKeyWalkTest, NoKeyOfTheEditorIsAShortcutOfTheWindow) {
    start();
    form().widget("MenuItem60");  // the menus, and with them their shortcuts
    for (const editor::KeyBinding& b : editor::KeyTable::standard().bindings()) {
        const auto code = static_cast<uint32_t>(b.key);
        // The editor's keys with names (arrows, Home, Tab, Space...) are none of the window's.
        if (code >= 0x110000) continue;
        const guint keyval = gdk_unicode_to_keyval(g_unichar_tolower(code));
        int mods = 0;
        if (editor::has(b.modifiers, editor::modifiers::Shift)) mods |= GDK_SHIFT_MASK;
        if (editor::has(b.modifiers, editor::modifiers::Ctrl)) mods |= GDK_CONTROL_MASK;
        if (editor::has(b.modifiers, editor::modifiers::Alt)) mods |= GDK_MOD1_MASK;
        for (GSList* g = gtk_accel_groups_from_object(G_OBJECT(form().window())); g; g = g->next) {
            guint found = 0;
            gtk_accel_group_query(GTK_ACCEL_GROUP(g->data), keyval, GdkModifierType(mods), &found);
            EXPECT_EQ(found, 0u) << editor::commandName(b.command);
        }
    }
}

}  // namespace
}  // namespace vemra::app
