// Folding in a real editor window: the Shift+Alt keys, the fold marks clicked, numbers skipped, the placeholder drawn.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "editor/core/EditorTesting.h"
#include "editor/core/Utf8.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using namespace vemra::test;

constexpr const char* kProgram = test::kFoldDemo;

class FoldViewTest : public test::EditorWindowFixture {
protected:
    FoldViewTest() {
        vemra::test::openText(view_.lines(), kProgram);
        pump();
    }

    std::vector<int64_t> folded() {
        std::vector<int64_t> out;
        for (const Fold& f : view_.model().folds().folds()) out.push_back(f.start.value);
        return out;
    }
    // A click on the fold mark of the row showing `line`.
    void clickMark(int64_t line) {
        const GutterLayout g = view_.painter().gutter(view_.lines().lineCount());
        const auto [x, y] = view_.pointOf(Line(line), Column(0));
        clickAt(area(), g.foldingLeft() + GutterLayout::kFolding / 2, y + view_.painter().lineHeight() / 2);
    }
    static Rgb pixel(GdkPixbuf* pix, int x, int y) {
        const guchar* p = gdk_pixbuf_get_pixels(pix) + y * gdk_pixbuf_get_rowstride(pix) + x * gdk_pixbuf_get_n_channels(pix);
        return Rgb{p[0], p[1], p[2]};
    }
};

TEST_F(FoldViewTest, ShiftAltKeysFoldTheLevelsAndTheBlockAtTheCaret) {
    key(GDK_KEY_exclam, GDK_SHIFT_MASK | GDK_MOD1_MASK);  // Shift+Alt+1 arrives as '!'
    EXPECT_EQ(folded(), (std::vector<int64_t>{1, 2, 4, 8}));
    key(GDK_KEY_at, GDK_SHIFT_MASK | GDK_MOD1_MASK);  // Shift+Alt+2
    EXPECT_EQ(folded(), (std::vector<int64_t>{2, 4}));
    key(GDK_KEY_parenright, GDK_SHIFT_MASK | GDK_MOD1_MASK);  // Shift+Alt+0
    EXPECT_TRUE(folded().empty());

    // Shift+Alt+'-' arrives as '_', Shift+Alt+'+' as '+' (Shift+'='), on the keypad as its own keys.
    view_.model().setSelection({Line(5), Byte(4)}, {Line(5), Byte(4)});
    key(GDK_KEY_underscore, GDK_SHIFT_MASK | GDK_MOD1_MASK);
    EXPECT_EQ(folded(), (std::vector<int64_t>{4}));
    EXPECT_EQ(view_.model().caret().line, Line(4));
    key(GDK_KEY_KP_Subtract, GDK_SHIFT_MASK | GDK_MOD1_MASK);
    EXPECT_EQ(folded(), (std::vector<int64_t>{2, 4}));
    key(GDK_KEY_plus, GDK_SHIFT_MASK | GDK_MOD1_MASK);
    EXPECT_EQ(folded(), (std::vector<int64_t>{4}));
    key(GDK_KEY_KP_Add, GDK_SHIFT_MASK | GDK_MOD1_MASK);
    EXPECT_EQ(folded(), (std::vector<int64_t>{4})) << "the caret's line heads no fold now";
    EXPECT_EQ(std::string(view_.lines().text()), kProgram) << "no key typed anything";
}

TEST_F(FoldViewTest, ClickingTheMarkFoldsAndUnfoldsAndRowsSkipTheHiddenLines) {
    clickMark(1);
    EXPECT_EQ(folded(), (std::vector<int64_t>{1}));
    // The row below the routine's heading shows line 8 (number 9).
    const int lh = view_.painter().lineHeight();
    EXPECT_EQ(view_.hit(200, 2.5 * lh).first, Line(8));
    EXPECT_EQ(view_.pointOf(Line(9), Column(0)).second, 3 * lh);

    // A click in the text below the fold lands on the line shown there.
    const auto [x, y] = view_.pointOf(Line(9), Column(2));
    clickAt(area(), x + 1, y + lh / 2);
    EXPECT_EQ(view_.model().caret(), (Position{Line(9), Byte(2)}));
    key(GDK_KEY_Up);
    key(GDK_KEY_Up);
    EXPECT_EQ(view_.model().caret().line, Line(1)) << "Up steps over the folded block";

    // The pointer resting on a compiler's mark below the fold finds that mark, not one of the hidden lines.
    view_.setCompilerMarks({{CompilerMark::Kind::Error, Line(9), Byte(2), "Ошибка: below the fold"},
                            {CompilerMark::Kind::Error, Line(3), Byte(2), "Ошибка: hidden"}});
    const auto [mx, my] = view_.pointOf(Line(9), Column(3));
    EXPECT_EQ(view_.markTextAt(mx + 1, my + lh / 2), "Ошибка: below the fold");

    clickMark(1);
    EXPECT_TRUE(folded().empty());
    EXPECT_EQ(view_.hit(200, 2.5 * lh).first, Line(2));
}

TEST_F(FoldViewTest, DrawsMarksAndTheGrayFramedPlaceholder) {
    clickMark(4);
    pump();
    GdkPixbuf* pix = snapshot();
    ASSERT_NE(pix, nullptr);
    const int lh = view_.painter().lineHeight();
    const auto [x4, y4] = view_.pointOf(Line(4), Column(0));
    const std::string_view text = view_.lines().lineText(Line(4));
    const int left = x4 + view_.painter().placeholderOffset(utf8::columnAt(text, utf8::endOf(text)) + 1, Column(0));
    const int right = left + view_.painter().placeholderWidth() - 1;
    const Rgb gray = LinePainter::kFoldColour;
    // The frame's four sides, and white inside it apart from the gray dots.
    EXPECT_EQ(pixel(pix, left, y4 + lh / 2), gray);
    EXPECT_EQ(pixel(pix, right, y4 + lh / 2), gray);
    EXPECT_EQ(pixel(pix, (left + right) / 2, y4), gray);
    EXPECT_EQ(pixel(pix, (left + right) / 2, y4 + lh - 1), gray);
    EXPECT_EQ(pixel(pix, left + 1, y4 + 1), (Rgb{255, 255, 255}));
    bool dots = false;
    for (int x = left + 2; x < right - 1; ++x)
        for (int y = y4 + 2; y < y4 + lh - 2; ++y) {
            const Rgb p = pixel(pix, x, y);
            dots = dots || (p.red == p.green && p.green == p.blue && p.red < 200);
        }
    EXPECT_TRUE(dots) << "the placeholder's dots are drawn in gray";

    // Marks: the [+] of the folded line has its vertical stroke, the [-] of an open block has none.
    const GutterLayout g = view_.painter().gutter(view_.lines().lineCount());
    const int mid = g.foldingLeft() + GutterLayout::kFolding / 2;
    const auto [x2, y2] = view_.pointOf(Line(2), Column(0));
    const int box = 8;
    EXPECT_EQ(pixel(pix, mid, y4 + (lh - box) / 2 + 2), gray) << "plus";
    EXPECT_NE(pixel(pix, mid, y2 + (lh - box) / 2 + 2), gray) << "minus";
    // The numbers skip the hidden lines: the row after line 4 (numbered 5) shows line 7, numbered 8.
    EXPECT_EQ(view_.model().lineAtRow(5), Line(7));
    g_object_unref(pix);

    // The README's picture of a folded view.
    if (vemra::test::docShotsWanted()) {
        view_.model().execute(Command::FoldLevel0);
        view_.model().toggleFold(Line(4));
        view_.model().toggleFold(Line(8));
        gtk_widget_queue_draw(area());
        vemra::test::docShot(area(), "folding");
    }
}

}  // namespace
}  // namespace vemra::editor
