// The editor widget in a real window: typing (Cyrillic too), moving, selecting, clipboard, undo, colours, gutter.
#include "editor/view/EditorView.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>

#include "EditorWindowFixture.h"
#include "support/GuiHarness.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using namespace vemra::test;

class EditorViewTest : public test::EditorWindowFixture {
protected:
    std::vector<std::string> text() {
        std::vector<std::string> out;
        for (int64_t i = 0; i < view_.lines().lineCount(); ++i) out.emplace_back(view_.lines().lineText(Line(i)));
        return out;
    }
    // Whether a pixel of the colour appears in the rectangle.
    static bool hasColour(GdkPixbuf* pix, int x, int y, int w, int h, Rgb c, int tolerance = 30) {
        return countColour(pix, x, y, w, h, c, tolerance) > 0;
    }
    bool tokenHas(GdkPixbuf* pix, int64_t line, int64_t column, int64_t count, Rgb c) {
        const auto [x, y] = view_.pointOf(Line(line), Column(column));
        return hasColour(pix, x, y, static_cast<int>(count) * view_.painter().charWidth(), view_.painter().lineHeight(), c);
    }
};

TEST_F(EditorViewTest, TypesMovesSelectsCutsPastesUndoesAndRedoes) {
    const vemra::test::ClipboardTurn clipboardTurn;  // it copies and reads back
    typeText(area(), "program p;\nbegin\n  writeln('Привет');\nend.");
    // The last line takes the indentation of the one above it.
    EXPECT_EQ(text(), (std::vector<std::string>{"program p;", "begin", "  writeln('Привет');", "  end."}));

    // Select "Привет" with Shift+Left from the quote, cut it, put it back at the end.
    key(GDK_KEY_Up);
    key(GDK_KEY_End);
    for (int i = 0; i < 3; ++i) key(GDK_KEY_Left);
    for (int i = 0; i < 6; ++i) key(GDK_KEY_Left, GDK_SHIFT_MASK);
    EXPECT_EQ(view_.model().selectedText(), "Привет");
    key(GDK_KEY_x, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(2)), "  writeln('');");
    key(GDK_KEY_End, GDK_CONTROL_MASK);
    key(GDK_KEY_v, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(3)), "  end.Привет");

    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(3)), "  end.");
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(2)), "  writeln('Привет');");
    key(GDK_KEY_z, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(2)), "  writeln('');");
    key(GDK_KEY_BackSpace, GDK_MOD1_MASK);  // Alt+Backspace is undo too
    EXPECT_EQ(view_.lines().lineText(Line(2)), "  writeln('Привет');");
}

TEST_F(EditorViewTest, AutoIndentAndMouseSelection) {
    typeText(area(), "begin\n  x := 1;\ny");
    EXPECT_EQ(text(), (std::vector<std::string>{"begin", "  x := 1;", "  y"}));

    // Double-click selects the word under the pointer; shift-click extends.
    const auto [x, y] = view_.pointOf(Line(1), Column(2));
    clickAt(area(), x + 2, y + 2, 2);
    EXPECT_EQ(view_.model().selectedText(), "x");
    const auto [x0, y0] = view_.pointOf(Line(0), Column(0));
    clickAt(area(), x0 + 1, y0 + 2);
    const auto [x1, y1] = view_.pointOf(Line(1), Column(4));
    clickAt(area(), x1 + 1, y1 + 2, 1, GDK_SHIFT_MASK);
    EXPECT_EQ(view_.model().selectedText(), "begin\n  x ");
}

// What each row shows is decided by the display model (its tests); here, that it is painted.
TEST_F(EditorViewTest, PaintsTokenColoursAndTheChangeBar) {
    vemra::test::openText(view_.lines(), "begin\n  x := 42; // note\n  s := 'str';\nend.\n");
    typeText(area(), " ");  // edits line 1 only
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_TRUE(tokenHas(pix, 0, 1, 5, Rgb{0, 0, 255}));   // reserved word: blue
    EXPECT_FALSE(tokenHas(pix, 1, 2, 1, Rgb{0, 0, 255}));  // identifier: not blue

    const GutterLayout gutter = view_.painter().gutter(view_.lines().lineCount());
    const int bar = gutter.changeBarLeft() + 1;
    const int lh = view_.painter().lineHeight();
    // Line numbers stand on the theme's button face, as the window around shows it.
    const GdkColor& face = gtk_widget_get_style(window_)->bg[GTK_STATE_NORMAL];
    const Rgb buttonFace{static_cast<uint8_t>(face.red >> 8), static_cast<uint8_t>(face.green >> 8),
                         static_cast<uint8_t>(face.blue >> 8)};
    ASSERT_NE(buttonFace, (Rgb{255, 255, 255})) << "the theme's button face must differ from white for this check";
    EXPECT_TRUE(hasColour(pix, gutter.numbersLeft(), 0, 2, lh, buttonFace, 0));
    EXPECT_FALSE(hasColour(pix, gutter.numbersLeft(), 0, gutter.numbers, lh * 4, Rgb{255, 255, 255}, 0));
    EXPECT_TRUE(hasColour(pix, bar, 0, 2, lh, LinePainter::kChangedColour, 0));
    g_object_unref(pix);

    view_.lines().markAllSaved();
    pix = snapshot();
    EXPECT_TRUE(hasColour(pix, bar, 0, 2, lh, LinePainter::kSavedColour, 0));
    g_object_unref(pix);
}

TEST_F(EditorViewTest, CaseLabelsStandOnAquaAndAssemblerIsGreen) {
    vemra::test::openText(view_.lines(), "case x of\n  1: y;\nend;\nasm\n  mov eax, 1\nend;\n");
    pump();
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_TRUE(tokenHas(pix, 1, 2, 1, Rgb{0, 255, 255}));   // case label: on aqua
    EXPECT_FALSE(tokenHas(pix, 1, 5, 1, Rgb{0, 255, 255}));  // the statement after it: not
    EXPECT_TRUE(tokenHas(pix, 4, 2, 3, Rgb{0, 128, 0}));     // assembler: green
    g_object_unref(pix);
}

TEST_F(EditorViewTest, AnExposedStripDrawsAsTheWholeAreaDoes) {
    // Only the rows an expose touches are drawn; each must land where the
    // whole area puts it, the strip starting and ending inside a row, and
    // the empty gutter below the text as well.
    load("program p;\nvar i: integer;\nbegin\n  for i := 1 to 3 do\n    writeln('строка ', i); // a note\n|end.");
    GdkPixbuf* whole = snapshot();
    ASSERT_NE(whole, nullptr);
    const int lh = view_.painter().lineHeight();
    GtkAllocation a;
    gtk_widget_get_allocation(area(), &a);
    for (const int top : {0, lh * 2 + lh / 2, lh * 5 - 1}) {
        // The strip alone is invalidated and drawn, into a pixmap that
        // takes the window's drawing (other windows may cover the screen).
        GdkWindow* win = gtk_widget_get_window(area());
        const GdkRectangle strip{0, top, a.width, lh * 2};
        GdkPixmap* pixmap = gdk_pixmap_new(win, a.width, strip.height, -1);
        gdk_window_process_updates(win, FALSE);
        gdk_window_redirect_to_drawable(win, pixmap, 0, top, 0, 0, a.width, strip.height);
        gdk_window_invalidate_rect(win, &strip, FALSE);
        gdk_window_process_updates(win, FALSE);
        gdk_window_remove_redirection(win);
        GdkPixbuf* part = gdk_pixbuf_get_from_drawable(nullptr, pixmap, nullptr, 0, 0, 0, 0, a.width, strip.height);
        g_object_unref(pixmap);
        ASSERT_NE(part, nullptr);
        const int stride = gdk_pixbuf_get_rowstride(part), wholeStride = gdk_pixbuf_get_rowstride(whole);
        const int n = gdk_pixbuf_get_n_channels(part);
        int differing = 0;
        for (int y = 0; y < strip.height && top + y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                differing += !std::equal(gdk_pixbuf_get_pixels(part) + y * stride + x * n,
                                         gdk_pixbuf_get_pixels(part) + y * stride + x * n + 3,
                                         gdk_pixbuf_get_pixels(whole) + (top + y) * wholeStride + x * n);
        EXPECT_EQ(differing, 0) << "strip from y " << top;
        g_object_unref(part);
    }
    g_object_unref(whole);
}

TEST_F(EditorViewTest, FontSizeStepsByOnePointWithoutBounds) {
    EXPECT_EQ(view_.pixelHeight(), 15);
    const int start = view_.fontSize();
    view_.setFontSize(start + 1);
    EXPECT_EQ(view_.fontSize(), start + 1);
    for (int i = 0; i < start + 5; ++i) view_.setFontSize(view_.fontSize() - 1);
    EXPECT_EQ(view_.fontSize(), -4);
    typeText(area(), "still works");
    GdkPixbuf* pix = snapshot();  // drawing at a size below zero must not fail
    ASSERT_NE(pix, nullptr);
    g_object_unref(pix);
    EXPECT_EQ(view_.lines().lineText(Line(0)), "still works");
}

TEST_F(EditorViewTest, ShortcutKeysNeverTypeAndTabInsertsBlanks) {
    typeText(area(), "ab");
    key(GDK_KEY_space, GDK_CONTROL_MASK);
    key(GDK_KEY_space, GDK_SHIFT_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(0)), "ab") << "the shortcuts typed something";
    key(GDK_KEY_Tab);
    EXPECT_EQ(view_.lines().lineText(Line(0)).find('\t'), std::string::npos);
    EXPECT_EQ(view_.lines().lineText(Line(0)).substr(0, 2), "ab");
    EXPECT_GT(view_.lines().lineText(Line(0)).size(), 2u);
    // The window's own focus widget: the X focus may go to another test's
    // window on the shared display at any moment.
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(gtk_widget_get_toplevel(area()))), area()) << "Tab must not move the focus away";
}

}  // namespace
}  // namespace vemra::editor
