// The README's pictures of the main window, the editor and the completion list, made when VEMRA_DOC_SHOTS names a folder.
#include <gdk/gdkkeysyms.h>

#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

const char* const kSquares =
    "{$mode objfpc}\n"
    "program Squares; // квадраты чисел\n"
    "const\n"
    "  Count = 5;\n"
    "var\n"
    "  i, n: integer;\n"
    "  s: string = 'Введите число: ';\n"
    "begin\n"
    "  write(s);\n"
    "  readln(n);\n"
    "  for i := 1 to Count do\n"
    "    writeln(i, ' * ', n, ' = ', i * n);\n"
    "  case n of\n"
    "    0: writeln('ноль');\n"
    "    1..9: writeln('цифра');\n"
    "  else\n"
    "    writeln('число ', n, #33);\n"
    "  end;\n"
    "  { пауза перед выходом }\n"
    "  readln();\n"
    "end.\n";

// The pictures are taken from the screen, so the window stands alone at the
// top left of a display of its own (the README's command starts one).
struct DocPicturesTest : MainWindowTest {
    void placeAlone(int width, int height) {
        gtk_window_unmaximize(form().window());
        gtk_window_move(form().window(), 0, 0);
        gtk_window_resize(form().window(), width, height);
        pump(800);
    }
};

TEST_F(DocPicturesTest, TheMainWindowAndTheEditorWithAPupilsProgram) {
    if (!docShotsWanted()) GTEST_SKIP() << "pictures are made only with VEMRA_DOC_SHOTS set";
    start(dir.write("work/squares.pas", kSquares));
    placeAlone(1023, 676);
    EXPECT_EQ(text().size(), 21u);
    screenShot(0, 0, 1023, 676, "main-window");
    // The editor alone: its gutter and text from their top left corner.
    int x = 0, y = 0, ox = 0, oy = 0;
    ASSERT_TRUE(gtk_widget_translate_coordinates(editorArea(), GTK_WIDGET(form().window()), 0, 0, &x, &y));
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(form().window())), &ox, &oy);
    screenShot(ox + x, oy + y, 560, 440, "editor");
}

TEST_F(DocPicturesTest, TheCompletionListUnderTheCaret) {
    if (!docShotsWanted()) GTEST_SKIP() << "pictures are made only with VEMRA_DOC_SHOTS set";
    start(dir.write("work/hello.pas", "program hello;\nvar\n  i: integer;\nbegin\n  for i := 1 to 3 do\n    wri\nend.\n"));
    placeAlone(640, 500);
    form().SynEdit1().setCompletionWords(readLines(std::string(VEMRA_SOURCE_DIR) + "/resources/key_pas.ini"));
    form().SynEdit1().model().moveCaretTo(editor::Line(5), editor::Column(7), false);
    sendKey(editorArea(), GDK_KEY_space, GDK_CONTROL_MASK);
    pump(500);
    screenShot(0, 0, 640, 500, "completion-list");
}

}  // namespace
}  // namespace vemra::app
