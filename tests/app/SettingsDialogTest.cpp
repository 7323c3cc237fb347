// The settings dialog through the real menu and toolbar: what it shows, "По умолчанию", and fpc.ini writes.
#include <sys/stat.h>

#include "DialogSupport.h"
#include "MainWindowFixture.h"
#include "support/AsNobody.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using test::TempDir;

// These tests open the settings dialog from the running main window and compare three things that
// can differ: what the dialog shows, what the session S holds, and what fpc.ini contains. Start-up
// reads the file into the session, the dialog shows the session, and a save writes just fpc_path
// and pgui back. Checks on an open dialog run in the callback given to inDialog; the file and the
// session are mostly compared once it has returned.
struct SettingsTest : MainWindowTest {
    dialogs::TForm2& dlg() { return *forms.Form2; }
    std::string ini() { return progDir() + "fpc.ini"; }
    void openFromMenu(const std::function<void(GtkWindow*)>& inside) {
        // The first function opens the dialog and the second works on it while it is open.
        inDialog([&] { activateMenu(form().MainMenu1(), {"Сервис", "Настройки"}); }, inside);
    }
    void restartWith(const std::string& iniText) {
        // The order matters: the old windows go before the session they show is reset, and the
        // file must be in place before start() reads it. The fresh session keeps flags of an
        // earlier case from showing up in the next.
        closeWindows();
        S = Session{};
        dir.write("prog dir/fpc.ini", iniText);
        start();
    }
    // The checked code-page button's caption, or "" when none is.
    std::string codePageShown() {
        // The buttons are asked in the order CP866, CP1251, UTF8, and the first checked one is
        // taken.
        for (auto* b : {&dlg().RadioButton3, &dlg().RadioButton4, &dlg().RadioButton5})
            if (b->checked()) return gtk_button_get_label(GTK_BUTTON(b->widget()));
        return "";
    }
    bool sensitive(const char* id) { return gtk_widget_get_sensitive(dlg().widget(id)); }
};

TEST_F(SettingsTest, WithoutAFileShowsTheDefaultsAndSavingCreatesIt) {
    start();
    inDialog([&] { clickButton(form().widget("SpeedButton9")); },
             [&](GtkWindow* w) {
                 docShot(w, "settings");
                 EXPECT_TRUE(dlg().RadioButton1.checked());
                 EXPECT_FALSE(dlg().RadioButton2.checked());
                 EXPECT_EQ(dlg().Edit1.text(), "");
                 EXPECT_FALSE(dlg().CheckBox1.checked());
                 // Only "По умолчанию", the code pages and the two buttons can be used.
                 for (const char* id : {"RadioButton2", "Edit1", "Button2", "CheckBox1"}) EXPECT_FALSE(sensitive(id)) << id;
                 for (const char* id : {"RadioButton1", "RadioButton3", "Button3", "Button1"}) EXPECT_TRUE(sensitive(id)) << id;
                 EXPECT_EQ(codePageShown(), "CP866") << "the session's start value";
                 clickButton(findButtonByLabel(GTK_WIDGET(w), "Сохранить"));
                 EXPECT_FALSE(shown(w)) << "saving closes the dialog";
             });
    // The file did not exist before. Both keys are written even though they are empty: no folder
    // was chosen and the box is unchecked.
    EXPECT_EQ(TempDir::read(ini()), "[System]\nfpc_path=\npgui=\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, ACompilerFolderFromTheFileIsShownResetAtOnceAndOnlyASaveWritesIt) {
    // Comments, a key the program does not use and sections around [System] are there to show that
    // a save leaves them alone.
    const std::string original =
        "; lab machines\n[Editor]\nfont=Mono\n\n[System]\n# the compiler\nrb_cp866=1\n"
        "fpc_path=/opt/fpc/bin\npgui=-WG\nextra = keep me\n\n[Other]\nx=1\n";
    dir.write("prog dir/fpc.ini", original);
    start();
    EXPECT_EQ(S.FPC_PATH, "/opt/fpc/bin") << "start-up keeps the folder read from the file";
    openFromMenu([&](GtkWindow* w) {
        EXPECT_EQ(dlg().Edit1.text(), "/opt/fpc/bin");
        EXPECT_TRUE(dlg().RadioButton2.checked());
        EXPECT_FALSE(dlg().RadioButton1.checked());
        EXPECT_TRUE(dlg().CheckBox1.checked());
        EXPECT_EQ(codePageShown(), "UTF8") << "a missing rb_utf8 reads as 1, the last 1 wins";
        clickButton(dlg().RadioButton1.widget());
        // The click changes the session at once, so closing without saving keeps the new value for
        // this run while the file still names the old folder.
        EXPECT_EQ(S.FPC_PATH, "") << "takes effect without saving";
        EXPECT_EQ(dlg().Edit1.text(), "");
        clickButton(findButtonByLabel(GTK_WIDGET(w), "Закрыть"));
        EXPECT_FALSE(shown(w));
    });
    EXPECT_EQ(TempDir::read(ini()), original) << "closing writes nothing";

    // The code-page buttons only show the session: a click there is forgotten.
    const int32_t flags[] = {S.RB_CP866, S.RB_CP1251, S.RB_UTF8};
    openFromMenu([&](GtkWindow*) {
        clickButton(dlg().RadioButton3.widget());
        EXPECT_EQ(codePageShown(), "CP866");
    });
    openFromMenu([&](GtkWindow* w) {
        // The dialog is filled from the session each time it opens, so the CP866 clicked last time
        // is gone. The emptied compiler folder did reach the session and is still shown as the
        // default.
        EXPECT_EQ(codePageShown(), "UTF8");
        EXPECT_TRUE(dlg().RadioButton1.checked());
        EXPECT_EQ(dlg().Edit1.text(), "");
        clickButton(findButtonByLabel(GTK_WIDGET(w), "Сохранить"));
    });
    EXPECT_EQ((std::vector<int32_t>{S.RB_CP866, S.RB_CP1251, S.RB_UTF8}), (std::vector<int32_t>{flags[0], flags[1], flags[2]}));
    std::string expected = original;
    // 21 is the length of "fpc_path=/opt/fpc/bin", 9 for the key with its sign and 12 for the
    // folder. pgui needs no change here, because the box was still checked and -WG is written
    // again.
    expected.replace(expected.find("fpc_path=/opt/fpc/bin"), 21, "fpc_path=");
    EXPECT_EQ(TempDir::read(ini()), expected) << "only fpc_path and pgui are written, the rest stays byte for byte";
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, CodePageFlagsAndOtherOptionTextsAreShownAsTheSessionHoldsThem) {
    struct Case {
        const char* flags;
        const char* codePage;
    } cases[] = {
        {"rb_cp866=1\nrb_utf8=0\n", "CP866"},
        {"rb_cp866=1\nrb_cp1251=1\nrb_utf8=0\n", "CP1251"},  // the last 1 wins
        {"rb_cp1251=1\nrb_utf8=2\n", "CP1251"},              // 2 leaves UTF8 as the group left it
        {"rb_utf8=2\n", "UTF8"},                             // ... which is checked in the layout
        {"rb_cp866=abc\nrb_utf8=0\n", ""},                   // not a number reads as 0: nothing checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each case adds its flags to the same section, after an option text that the check box
        // cannot show.
        restartWith(std::string("[System]\npgui=-O2\n") + c.flags);
        openFromMenu([&](GtkWindow*) {
            EXPECT_EQ(codePageShown(), c.codePage);
            EXPECT_FALSE(dlg().CheckBox1.checked()) << "an option other than -WG shows unchecked";
        });
        EXPECT_EQ(S.PGUI, "-O2") << "and stays in the session";
    }
    openFromMenu([&](GtkWindow* w) { clickButton(findButtonByLabel(GTK_WIDGET(w), "Сохранить")); });
    // This is the file of the last case after a save. pgui is emptied where it stood, fpc_path was
    // missing and comes at the end of the section, and the flag "abc" is kept as written.
    EXPECT_EQ(TempDir::read(ini()), "[System]\npgui=\nrb_cp866=abc\nrb_utf8=0\nfpc_path=\n");
    // The unchecked box empties pgui in the file, while the session keeps its own text until the
    // next start.
    EXPECT_EQ(S.PGUI, "-O2");
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndTheDialogStaysOpen) {
    dir.write("prog dir/fpc.ini", "[System]\nfpc_path=/opt/fpc\n");
    start();
    // The folder goes after start-up has read its settings, so it is the save that meets the
    // failure.
    std::filesystem::remove_all(progDir());  // the program's folder went away
    openFromMenu([&](GtkWindow* w) {
        clickButton(dlg().RadioButton1.widget());
        clickButton(findButtonByLabel(GTK_WIDGET(w), "Сохранить"));
        // The dialog has to survive the failure, so the user can still see the choice.
        EXPECT_TRUE(shown(w));
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Unable to create file \"" + ini() + "\""), std::string::npos) << errors[0];
    // The reset took effect with the click, before the save was tried, and the failure does not
    // take it back.
    EXPECT_EQ(S.FPC_PATH, "");
    // A failed save must not bring the folder back either.
    EXPECT_FALSE(std::filesystem::exists(progDir()));
}

// The save routine of "Сохранить", run as "nobody" in a forked child, in a
// folder anybody may write: a settings file read-only for everybody stays as
// it is, whether another user's or the user's own (which renaming a new file
// over it could replace), while a writable one beside them is saved.
TEST(SettingsFile, AReadOnlyFileIsNotReplacedByAUserWithoutTheRight) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    // Three files with the same content differ in owner and mode. This one stays with the user
    // running the test, while the other two are handed to "nobody" below.
    const std::string others = dir.write("others.ini", "[System]\nfpc_path=/opt/fpc\n");
    const std::string locked = dir.write("fpc.ini", "[System]\nfpc_path=/opt/fpc\n");
    const std::string open = dir.write("open.ini", "[System]\nfpc_path=/opt/fpc\n");
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // Giving a file to another user takes root's rights, so without them the test stops here.
    ASSERT_EQ(::chown(locked.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(open.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ::chmod(others.c_str(), 0444);
    ::chmod(locked.c_str(), 0444);
    ::chmod(open.c_str(), 0644);

    // asNobody gives back the error text, or "" when the call went through. The arguments ask for
    // an empty folder and -WG, so a write that slipped through would show in the file.
    const std::string refused = test::asNobody([&] { dialogs::writeSettings(others, "", "-WG"); });
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(TempDir::read(others), "[System]\nfpc_path=/opt/fpc\n");

    // "nobody" owns this file and may write in its folder, so a rename could replace it. The
    // read-only mode alone has to be enough for a refusal.
    const std::string failure = test::asNobody([&] { dialogs::writeSettings(locked, "", "-WG"); });
    ASSERT_FALSE(failure.empty());
    EXPECT_NE(failure.find("Unable to create file \"" + locked + "\""), std::string::npos) << failure;
    EXPECT_NE(failure.find("Permission denied"), std::string::npos) << failure;
    EXPECT_EQ(TempDir::read(locked), "[System]\nfpc_path=/opt/fpc\n");

    // The same call on a writable file succeeds, which shows that the refusals above come from the
    // mode of the files and not from the user or the folder. fpc_path is emptied in place and pgui
    // is added after it.
    EXPECT_EQ(test::asNobody([&] { dialogs::writeSettings(open, "", "-WG"); }), "");
    EXPECT_EQ(TempDir::read(open), "[System]\nfpc_path=\npgui=-WG\n");
}

}  // namespace
}  // namespace vemra::app
