// Bookmarks and the marked word in a real window: set, moved and reached by keys, and drawn.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "EditorWindowFixture.h"

namespace vemra::editor {
namespace {

using namespace vemra::test;

class MarkersViewTest : public test::EditorWindowFixture {
protected:
    // Pixels of the colour in the bookmark area of a line, or in some columns of its text.
    int inBookmarkArea(GdkPixbuf* pix, int64_t line, Rgb c, int tolerance) {
        const int y = view_.pointOf(Line(line), Column(0)).second;
        return countColour(pix, 0, y, GutterLayout::kBookmarks, view_.painter().lineHeight(), c, tolerance);
    }
    // A short program with bookmark 1 on its line "  y := 2;" (line 3), set by
    // Ctrl+Shift+1: X delivers the shifted key ('!').
    void markLineY() {
        load("program p;\nbegin\n  x := 1;\n  y := 2;\nend.");
        key(GDK_KEY_Down);
        key(GDK_KEY_Down);
        key(GDK_KEY_Down);
        key(GDK_KEY_exclam, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
        ASSERT_EQ(view_.model().bookmarks().line(1), Line(3));
    }
    int inColumns(GdkPixbuf* pix, int64_t line, int64_t column, int64_t count, Rgb c) {
        const auto [x, y] = view_.pointOf(Line(line), Column(column));
        return countColour(pix, x, y, static_cast<int>(count) * view_.painter().charWidth(), view_.painter().lineHeight(), c);
    }
};

TEST_F(MarkersViewTest, ABookmarkMovedOrTakenAwayByAnEditComesBackWithUndo) {
    ASSERT_NO_FATAL_FAILURE(markLineY());

    // Backspace at the start of its line joins it to the one above: the
    // bookmark goes up with the text, and Undo brings both back.
    key(GDK_KEY_BackSpace);
    EXPECT_EQ(view_.model().bookmarks().line(1), Line(2));
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(3)), "  y := 2;");
    EXPECT_EQ(view_.model().bookmarks().line(1), Line(3));

    // Its whole line selected and deleted: the bookmark goes, and comes back with Undo.
    key(GDK_KEY_Home);
    key(GDK_KEY_Down, GDK_SHIFT_MASK);
    key(GDK_KEY_Delete);
    EXPECT_EQ(view_.lines().lineText(Line(3)), "end.");
    EXPECT_EQ(view_.model().bookmarks().line(1), std::nullopt);
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.lines().lineText(Line(3)), "  y := 2;");
    EXPECT_EQ(view_.model().bookmarks().line(1), Line(3));
    // Redo takes it away again; a bookmark set meanwhile elsewhere stays.
    key(GDK_KEY_Home, GDK_CONTROL_MASK);
    key(GDK_KEY_at, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    key(GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(view_.model().bookmarks().line(1), std::nullopt);
    EXPECT_EQ(view_.model().bookmarks().line(2), Line(0));
}

TEST_F(MarkersViewTest, BookmarkSetMovedByAnEditAboveReachedAndDrawnWithItsDigit) {
    ASSERT_NO_FATAL_FAILURE(markLineY());

    // A line typed above it, through the keyboard.
    key(GDK_KEY_Home, GDK_CONTROL_MASK);
    key(GDK_KEY_End);
    typeText(area(), "\nvar z: integer;");
    EXPECT_EQ(view_.lines().lineText(Line(4)), "  y := 2;");
    EXPECT_EQ(view_.model().bookmarks().line(1), Line(4));

    // Ctrl+1 brings the caret to the start of the marked line.
    key(GDK_KEY_Home, GDK_CONTROL_MASK);
    key(GDK_KEY_1, GDK_CONTROL_MASK);
    EXPECT_EQ(view_.model().caret(), (Position{Line(4), Byte(0)}));

    // The box with its digit is drawn beside the marked line only: the box's
    // colour and the digit's white inside it.
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_GT(inBookmarkArea(pix, 4, LinePainter::kBookmarkColour, 0), 20);
    EXPECT_GT(inBookmarkArea(pix, 4, Rgb{255, 255, 255}, 60), 3);
    EXPECT_EQ(inBookmarkArea(pix, 3, LinePainter::kBookmarkColour, 0), 0);
    g_object_unref(pix);

    // A bigger font keeps the box inside the bookmark area, the digit readable.
    view_.setFontSize(30);
    pump();
    pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_GT(inBookmarkArea(pix, 4, LinePainter::kBookmarkColour, 0), 100);
    EXPECT_GT(inBookmarkArea(pix, 4, Rgb{255, 255, 255}, 60), 10);
    EXPECT_EQ(countColour(pix, GutterLayout::kBookmarks, 0, view_.gutterWidth() - GutterLayout::kBookmarks, 400,
                          LinePainter::kBookmarkColour, 0),
              0);
    g_object_unref(pix);

    // Ctrl+Shift+1 on its own line again removes it, and its box goes.
    key(GDK_KEY_exclam, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(view_.model().bookmarks().line(1), std::nullopt);
    pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_EQ(inBookmarkArea(pix, 4, LinePainter::kBookmarkColour, 0), 0);
    g_object_unref(pix);
}

TEST_F(MarkersViewTest, AltMMarksEveryOccurrenceAndAgainClears) {
    load("var count: integer;\nbegin\n  count := co|unt + 1;\n  counter := 0;\nend.");
    key(GDK_KEY_m, GDK_MOD1_MASK);
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    // Which words are marked is the display model's; here, that they are painted.
    const Rgb markup = LinePainter::kMarkupColour;
    EXPECT_GT(inColumns(pix, 2, 11, 5, markup), 0);
    g_object_unref(pix);

    key(GDK_KEY_m, GDK_MOD1_MASK);
    pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_EQ(countColour(pix, 0, 0, gdk_pixbuf_get_width(pix), gdk_pixbuf_get_height(pix), markup, 0), 0);
    g_object_unref(pix);
    // Neither press changed the text.
    EXPECT_EQ(shown(), "var count: integer;\nbegin\n  count := co|unt + 1;\n  counter := 0;\nend.");
}

TEST_F(MarkersViewTest, FindsArePaintedOnTheirOwnBackgroundAndTheSelectionOverThem) {
    load("writeln(x);\nwriteln(y);\nend.");
    view_.setFoundRanges({{Line(0), Byte(0), Byte(7)}, {Line(1), Byte(0), Byte(7)}});
    view_.model().setSelection({Line(1), Byte(0)}, {Line(1), Byte(7)});
    pump();
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    const Rgb found = LinePainter::kFoundColour;
    EXPECT_GT(inColumns(pix, 0, 0, 7, found), 20);
    EXPECT_EQ(inColumns(pix, 0, 8, 3, found), 0);
    EXPECT_EQ(inColumns(pix, 1, 0, 7, found), 0) << "the selection wins";
    g_object_unref(pix);

    view_.setFoundRanges({});
    pix = snapshot();
    ASSERT_NE(pix, nullptr);
    EXPECT_EQ(countColour(pix, 0, 0, gdk_pixbuf_get_width(pix), gdk_pixbuf_get_height(pix), found, 0), 0);
    g_object_unref(pix);
}

}  // namespace
}  // namespace vemra::editor
