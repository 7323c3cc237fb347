// The background check in the real window with the real fpc: marks, count, caret message, units, stale checks, quiet failures, live_check=0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "MainWindowFixture.h"
#include "support/FolderState.h"
#include "support/ProgramEdits.h"
#include "system/IniFile.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using editor::CompilerMark;
using editor::Line;
using Kind = CompilerMark::Kind;

// Line 5 gives a string to an integer (column 8), line 6 names something unknown (column 11).
const std::vector<std::string> kTwoMistakes = {
    "program hello;", "var", "  n: integer;", "begin", "  n := 'abc';", "  writeln(zzz);", "end.",
};

constexpr const char* kTypeMistake = "Ошибка: Несовместимые типы: получено \"Constant String\", ожидалось \"SmallInt\"";
constexpr const char* kUnknownName = "Ошибка: Идентификатор \"zzz\" не найден";

class LiveCheckTest : public MainWindowTest {
protected:
    LiveCheckTest() { liveCheck = true; }

    LiveCheck& live() { return form().liveCheck(); }
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = workDir() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Waits until the window has shown `count` results in all (fpc takes a
    // moment; the bound is far beyond any real delay, not a speed measure).
    bool results(uint64_t count) {
        return test::pumpUntil([&] { return live().resultsShown() >= count; }, 60000);
    }
    std::vector<CompilerMark> marks() { return form().SynEdit1().compilerMarks().all(); }
};

TEST_F(LiveCheckTest, MistakesAreMarkedInRussianAndGoWhenMended) {
    start(file("hello.pas", "program hello;\nbegin\nend.\n"));
    form().setStatusText("fpc hello.pas");
    ASSERT_TRUE(results(0));
    setText(kTwoMistakes);
    ASSERT_TRUE(results(1));
    EXPECT_EQ(marks(), (std::vector<CompilerMark>{{Kind::Error, Line(4), editor::Byte(7), kTypeMistake},
                                                  {Kind::Error, Line(5), editor::Byte(10), kUnknownName}}));
    EXPECT_EQ(live().countText(), "Ошибок: 2, предупреждений: 0");

    // The caret's line shows its message beside the bar's own text, which stays.
    form().SynEdit1().model().moveCaretTo(Line(5), editor::Column(3), false);
    form().SynEdit1().grabFocus();
    test::sendKey(editorArea(), GDK_KEY_End);
    EXPECT_EQ(live().messageText(), kUnknownName);
    EXPECT_EQ(form().StatusBar1().simpleText(), "fpc hello.pas");
    const auto shown = test::labelTexts(form().widget("StatusBar1"));
    EXPECT_NE(std::find(shown.begin(), shown.end(), kUnknownName), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "fpc hello.pas"), shown.end());
    test::sendKey(editorArea(), GDK_KEY_Up);
    EXPECT_EQ(live().messageText(), kTypeMistake);
    test::sendKey(editorArea(), GDK_KEY_Up);
    EXPECT_EQ(live().messageText(), "");

    // Mended: its mark goes at the next check, the other one stays.
    test::replaceLine(form().SynEdit1().lines(), Line(5), "  writeln(n);");
    ASSERT_TRUE(results(2));
    EXPECT_EQ(marks(), (std::vector<CompilerMark>{{Kind::Error, Line(4), editor::Byte(7), kTypeMistake}}));
    EXPECT_EQ(live().countText(), "Ошибок: 1, предупреждений: 0");

    // A save checks at once, with no change to wait for.
    const uint64_t started = live().checksStarted();
    form().SpeedButton4Click();
    EXPECT_TRUE(test::pumpUntil([&] { return live().checksStarted() > started; }, 300));
    ASSERT_TRUE(results(3));
    EXPECT_EQ(marks().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LiveCheckTest, AMessageRepeatedOnALineIsShownOnceWithItsCount) {
    start(file("twice.pas", "program p;\nbegin\nend.\n"));
    ASSERT_TRUE(results(0));
    setText({"program p;", "begin", "  writeln(zzz, zzz);", "end."});
    ASSERT_TRUE(results(1));
    ASSERT_EQ(marks().size(), 2u) << "fpc reports the name at each use";
    form().SynEdit1().model().moveCaretTo(Line(2), editor::Column(3), false);
    form().SynEdit1().grabFocus();
    test::sendKey(editorArea(), GDK_KEY_End);
    EXPECT_EQ(live().messageText(), std::string(kUnknownName) + " (2)");
    EXPECT_TRUE(errors.empty());
}

// Strong red pixels in a box of the area as it draws itself now (rendered
// off screen: windows of other tests may lie on top of this one).
int redPixels(GtkWidget* area, int x, int y, int w, int h) {
    GdkPixbuf* pix = test::widgetSnapshot(area);
    if (!pix) return -1;
    const int red = test::countPixels(pix, x, y, w, h, [](int r, int g, int b) { return r > 170 && g < 110 && b < 110; });
    g_object_unref(pix);
    return red;
}

TEST_F(LiveCheckTest, ATypedMistakeIsDrawnUnderItsNameAndItsTextShown) {
    start(file("hello.pas", ""));
    test::typeText(editorArea(), "program p;\nbegin\nwriteln(zzz);\nend.");
    ASSERT_TRUE(results(1));
    auto& view = form().SynEdit1();
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0].line, Line(2));
    EXPECT_EQ(marks()[0].text, kUnknownName);

    const int cw = view.painter().charWidth(), lh = view.painter().lineHeight();
    const auto [x, y] = view.pointOf(Line(2), editor::Column(8));
    EXPECT_GT(redPixels(editorArea(), x, y + lh / 2, 3 * cw, lh - lh / 2), 3) << "a wavy line under zzz";
    EXPECT_EQ(redPixels(editorArea(), x - 8 * cw, y, 8 * cw, lh), 0) << "nothing under writeln(";
    EXPECT_EQ(redPixels(editorArea(), x + 3 * cw + 2, y, 4 * cw, lh), 0) << "nothing after the name";
    EXPECT_EQ(redPixels(editorArea(), 0, 0, 2000, y), 0) << "nothing on the lines above";

    // The pointer resting on the name shows the message as a tooltip.
    EXPECT_EQ(view.markTextAt(x + cw + 1, y + lh / 2), kUnknownName);
    EXPECT_EQ(view.markTextAt(x - cw, y + lh / 2), "");
    GtkTooltip* tip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
    gboolean shown = FALSE;
    g_signal_emit_by_name(editorArea(), "query-tooltip", x + cw, y + lh / 2, FALSE, tip, &shown);
    EXPECT_TRUE(shown);
    g_signal_emit_by_name(editorArea(), "query-tooltip", x - 4 * cw, y + lh / 2, FALSE, tip, &shown);
    EXPECT_FALSE(shown);
    g_object_unref(tip);

    // The caret on its line shows it in the status bar.
    EXPECT_EQ(live().messageText(), "");
    test::sendKey(editorArea(), GDK_KEY_Up);
    EXPECT_EQ(live().messageText(), kUnknownName);
    EXPECT_TRUE(gtk_widget_get_visible(test::findByName(form().widget("StatusBar1"), "LiveCheckMessage")));
    if (test::docShotsWanted()) {
        // For the README: the window alone on a display of its own, the
        // pointer resting on the mark and its tooltip shown.
        gtk_window_unmaximize(form().window());
        gtk_window_move(form().window(), 0, 0);
        gtk_window_resize(form().window(), 760, 400);
        test::pump(800);
        const auto [mx, my] = view.pointOf(Line(2), editor::Column(9));
        int ox = 0, oy = 0;
        gdk_window_get_origin(gtk_widget_get_window(editorArea()), &ox, &oy);
        gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), ox + mx, oy + my + lh / 2);
        const auto tooltipShown = [] {
            GList* tops = gtk_window_list_toplevels();
            bool shown = false;
            for (GList* t = tops; t && !shown; t = t->next)
                shown = gtk_widget_get_mapped(GTK_WIDGET(t->data)) &&
                        std::string(gtk_widget_get_name(GTK_WIDGET(t->data))) == "gtk-tooltip";
            g_list_free(tops);
            return shown;
        };
        EXPECT_TRUE(test::pumpUntil(tooltipShown)) << "the mark's tooltip never came up for the picture";
        test::screenShot(0, 0, 760, 400, "live-check");
    }
}

TEST_F(LiveCheckTest, AUnitsMistakeMarksTheUsesLineAndThePupilsFolderStaysAsItWas) {
    file(
        "myunit.pas",
        "unit myunit;\ninterface\nprocedure Hi;\nimplementation\nprocedure Hi;\nbegin\n  writeln(undefinedThing);\nend;\nend.\n");
    const std::string program = file("usesu.pas", "program usesu;\n{ myunit }\nuses crt,\n  myunit;\nbegin\n  Hi;\nend.\n");
    const auto before = test::folderState(workDir());
    start(program);
    // A first check for the text as loaded, then one after an edit.
    form().SynEdit1().lines().append("");
    ASSERT_TRUE(results(1));
    const auto found = marks();
    ASSERT_FALSE(found.empty());
    for (const auto& m : found) {
        EXPECT_EQ(m.line, Line(3)) << m.text;
        EXPECT_NE(m.text.find("myunit.pas (7, 11)"), std::string::npos) << m.text;
    }
    test::replaceLine(form().SynEdit1().lines(), Line(5), "  Hi; ");
    ASSERT_TRUE(results(2));
    EXPECT_EQ(test::folderState(workDir()), before);
}

TEST_F(LiveCheckTest, TypingDuringACheckDropsItsResult) {
    start(file("hello.pas", ""));
    setText(kTwoMistakes);
    ASSERT_TRUE(test::pumpUntil([&] { return live().checking(); }, 60000));
    // Mended while fpc reads the old text: that text's marks never show.
    test::replaceLine(form().SynEdit1().lines(), Line(4), "  n := 1;");
    test::replaceLine(form().SynEdit1().lines(), Line(5), "  writeln(n);");
    ASSERT_TRUE(results(1));
    EXPECT_EQ(live().resultsShown(), 1u);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(live().countText(), "Ошибок: 0, предупреждений: 0");
}

TEST_F(LiveCheckTest, WithoutACompilerNothingIsMarkedOrReported) {
    test::ScopedEnvironment env;
    env.set("PATH", dir.file("empty"));
    fs::create_directories(dir.file("empty"));
    start(file("hello.pas", ""));
    setText(kTwoMistakes);
    ASSERT_TRUE(results(1));
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(live().countText(), "");
    EXPECT_EQ(live().messageText(), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LiveCheckTest, LiveCheckZeroInFpcIniRunsNothingAndTheSettingsDialogKeepsIt) {
    // A compiler that leaves a trace whenever anything starts it.
    const std::string bin = dir.file("bin");
    fs::create_directories(bin);
    const std::string trace = dir.file("started");
    std::ofstream(bin + "/fpc") << "#!/bin/sh\necho \"$@\" >> '" << trace << "'\n";
    fs::permissions(bin + "/fpc", fs::perms::owner_all);
    std::ofstream(progDir() + "fpc.ini") << "[System]\nfpc_path=" << bin << "\nlive_check=0\n";
    test::ScopedEnvironment env;
    env.set("PATH", bin + ":" + std::string(::getenv("PATH")));

    start(file("hello.pas", ""));
    EXPECT_FALSE(live().enabled());
    setText(kTwoMistakes);
    form().SpeedButton4Click();
    test::pump(1500);
    EXPECT_EQ(live().checksStarted(), 0u);
    EXPECT_FALSE(fs::exists(trace));
    EXPECT_TRUE(marks().empty());

    dialogs::writeSettings(progDir() + "fpc.ini", "/usr/bin", "");
    EXPECT_EQ(IniFile(progDir() + "fpc.ini").readString("System", "live_check", ""), "0");
}

}  // namespace
}  // namespace vemra::app
