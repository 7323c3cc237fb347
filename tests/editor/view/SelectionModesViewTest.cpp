// Column and line selection in a real window: selected by keys, drawn, copied to the clipboard that other programs read, pasted back.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using namespace vemra::test;
using Lines = std::vector<std::string>;

constexpr int kShiftAlt = GDK_SHIFT_MASK | GDK_MOD1_MASK;
constexpr int kCtrlShift = GDK_CONTROL_MASK | GDK_SHIFT_MASK;

// What another program on the display gets from the clipboard through GTK.
// This process owns the clipboard, so it keeps serving it while the other runs.
std::string clipboardSeenElsewhere(const char* option = nullptr) {
    std::vector<char*> argv{const_cast<char*>(VEMRA_CLIPBOARD_TEXT)};
    if (option) argv.push_back(const_cast<char*>(option));
    argv.push_back(nullptr);
    GPid pid = 0;
    gint out = -1;
    GError* error = nullptr;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr, &out,
                                  nullptr, &error)) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        return {};
    }
    struct Exit {
        bool done = false;
        gint status = -1;
    } exit;
    g_child_watch_add(
        pid,
        [](GPid, gint status, gpointer data) {
            auto* e = static_cast<Exit*>(data);
            e->done = true;
            e->status = status;
        },
        &exit);
    EXPECT_TRUE(pumpUntil([&] { return exit.done; }, 20000)) << "the clipboard reader did not finish";
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out);
    g_spawn_close_pid(pid);
    EXPECT_TRUE(exit.done && WIFEXITED(exit.status) && WEXITSTATUS(exit.status) == 0) << "the clipboard held no text";
    return text;
}

class SelectionModesViewTest : public test::EditorWindowFixture {
protected:
    Lines text() {
        Lines out;
        for (int64_t i = 0; i < view_.lines().lineCount(); ++i) out.emplace_back(view_.lines().lineText(Line(i)));
        return out;
    }
    void key(guint keyval, int mods = 0, int times = 1) {
        for (int i = 0; i < times; ++i) sendKey(area(), keyval, GdkModifierType(mods));
    }

    // Whether the middle of a cell has the selection's background.
    bool cellSelected(GdkPixbuf* pix, int64_t line, int64_t column) {
        const GdkColor& c = gtk_widget_get_style(area())->base[GTK_STATE_SELECTED];
        auto [x, y] = view_.pointOf(Line(line), Column(column));
        x += view_.painter().charWidth() / 2;
        y += 1;  // above the letters, where only the background shows
        const guchar* p = gdk_pixbuf_get_pixels(pix) + y * gdk_pixbuf_get_rowstride(pix) + x * gdk_pixbuf_get_n_channels(pix);
        return std::abs(p[0] - (c.red >> 8)) + std::abs(p[1] - (c.green >> 8)) + std::abs(p[2] - (c.blue >> 8)) < 30;
    }
};

TEST_F(SelectionModesViewTest, AColumnBlockOfCyrillicTextIsDrawnCopiedAsPlainLinesAndPastedAsAColumn) {
    const Lines original{"Привет, мир", "абвгдеёжз", "ab", "щщщщщщщщщщ"};
    vemra::test::openText(view_.lines(), "Привет, мир\nабвгдеёжз\nab\nщщщщщщщщщщ\n");
    key(GDK_KEY_Right, 0, 2);
    key(GDK_KEY_Down, kShiftAlt, 3);
    key(GDK_KEY_Right, kShiftAlt, 3);

    // The rectangle is the display model's; here, that it is painted, also
    // over the short line's missing columns.
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_TRUE(cellSelected(pix, 2, 4));
    EXPECT_FALSE(cellSelected(pix, 2, 5));
    g_object_unref(pix);
    vemra::test::docShot(area(), "column-selection");

    // Another program reads plain lines, offered under the usual text targets.
    key(GDK_KEY_c, GDK_CONTROL_MASK);
    EXPECT_EQ(clipboardSeenElsewhere(), "иве\nвгд\n\nщщщ");
    const std::string targets = clipboardSeenElsewhere("--targets");
    EXPECT_NE(targets.find("UTF8_STRING\n"), std::string::npos) << targets;
    EXPECT_NE(targets.find("text/plain;charset=utf-8\n"), std::string::npos) << targets;

    // Pasted past the end of the last line, the block stands at that column
    // on the lines below, which are added for it.
    key(GDK_KEY_End, GDK_CONTROL_MASK);
    key(GDK_KEY_Right, 0, 2);
    key(GDK_KEY_v, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), (Lines{"Привет, мир", "абвгдеёжз", "ab", "щщщщщщщщщщ  иве", "            вгд", "", "            щщщ"}));
    // One step undoes it.
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), original);
}

TEST_F(SelectionModesViewTest, LineModeCutsAndPastesWholeLinesAndOtherTextPastesAsItIs) {
    vemra::test::openText(view_.lines(), "one\ntwo\nthree\n");
    key(GDK_KEY_Down);
    key(GDK_KEY_Right);
    key(GDK_KEY_L, kCtrlShift);
    key(GDK_KEY_Down, GDK_SHIFT_MASK);
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_TRUE(cellSelected(pix, 1, 0));  // whole lines, from their first column
    g_object_unref(pix);

    key(GDK_KEY_x, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), (Lines{"one"}));
    EXPECT_EQ(clipboardSeenElsewhere(), "two\nthree\n");
    key(GDK_KEY_End);
    key(GDK_KEY_v, GDK_CONTROL_MASK);  // in front of the caret's line, wherever the caret stands on it
    EXPECT_EQ(text(), (Lines{"two", "three", "one"}));

    // Text that another program put there pastes as running text, whatever the mode.
    key(GDK_KEY_C, kCtrlShift);
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "x\ny", -1);
    key(GDK_KEY_Home, GDK_CONTROL_MASK);
    key(GDK_KEY_v, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), (Lines{"x", "ytwo", "three", "one"}));
}

}  // namespace
}  // namespace vemra::editor
