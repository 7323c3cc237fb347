// Start-up as a pupil meets it: with and without a file, relative names, and the settings file.
#include "MainWindowFixture.h"
#include "support/TempDir.h"
#include "system/Paths.h"

namespace vemra::app {
namespace {

using test::TempDir;
using namespace vemra::test;

TEST_F(MainWindowTest, WithoutArgumentTheEditorIsEmptyAndTheCaptionIsTheProgramFolder) {
    // The folder is changed before start(), because without an argument the program stays where it
    // was started and looks for key_pas.ini there.
    changeDir(workDir());
    dir.write("work/key_pas.ini", "begin\nend\n");
    start();
    EXPECT_TRUE(text().empty());
    EXPECT_EQ(S.FULLFILENAME, "");
    EXPECT_EQ(form().caption(), progDir());
    // canonical() resolves links in the temporary path, as the system does when it reports the
    // current folder.
    EXPECT_EQ(currentDir(), std::filesystem::canonical(workDir()).string());
    // key_pas.ini is looked for in the folder the program was started in.
    EXPECT_EQ(form().SynEdit1().completionWords(), (Lines{"begin", "end"}));
    // progDir() ends in a slash, so the program's name can be joined to it directly.
    EXPECT_EQ(S.PR_PATH, progDir() + "Vemra_lin");
    EXPECT_EQ(S.PR_PATH_DIR, progDir());
    EXPECT_EQ(S.DIRPRO, progDir());
    EXPECT_EQ(S.VERS, "  [Версия 0.063]  ");
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(form().widget("Label2"))), "  [Версия 0.063]  ");
    EXPECT_EQ(S.OS, "lin");
    EXPECT_EQ(S.FILE_CON, "compile_run.sh");
    EXPECT_EQ(S.FILE_CON_RUN, "run.sh");
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, AnAbsolutePathIsOpenedButTheCaptionStaysTheProgramFolder) {
    // The name has a space and the lines end in CR LF; neither may show in the name or the text
    // the editor holds.
    const auto file = dir.write("work/a b.pas", "program x;\r\nbegin end.\r\n");
    dir.write("prog dir/key_pas.ini", "writeln\n");
    changeDir(dir.path().string());
    start(file);
    EXPECT_EQ(text(), (std::vector<std::string>{"program x;", "begin end."}));
    EXPECT_EQ(S.FULLFILENAME, file);
    EXPECT_EQ(form().caption(), progDir());
    // With a file given, the program moves to its own folder, and the word list comes from there.
    // The start folder has no key_pas.ini, so the word below can only come from the program's.
    EXPECT_EQ(currentDir(), std::filesystem::canonical(progDir()).string());
    EXPECT_EQ(form().SynEdit1().completionWords(), (Lines{"writeln"}));
}

TEST_F(MainWindowTest, AMissingFileIsIgnoredSilentlyAndSavedLaterUnderItsName) {
    const auto file = dir.file("work/new.pas");
    start(file);
    EXPECT_TRUE(text().empty());
    // The name is kept although nothing could be read, which is what lets the save below create
    // the file without asking for one.
    EXPECT_EQ(S.FULLFILENAME, file);
    EXPECT_TRUE(errors.empty());
    typeText(editorArea(), "program n;");
    activateMenu(form().MainMenu1(), {"Файл", "Сохранить"});
    EXPECT_EQ(TempDir::read(file), "program n;\n");
}

TEST_F(MainWindowTest, ARelativeNameIsReadAndLaterSavedInTheStartFolder) {
    dir.write("work/rel.pas", "begin\n");
    changeDir(workDir());
    start("rel.pas");
    EXPECT_EQ(text(), (std::vector<std::string>{"begin"}));
    // The name has to be made absolute before the program changes folder. Left as "rel.pas", it
    // would point into the program's folder at the next save.
    EXPECT_EQ(S.FULLFILENAME, std::filesystem::canonical(workDir()).string() + "/rel.pas");
    // Start-up has moved to the program's folder; the save still goes where the file came from.
    EXPECT_EQ(currentDir(), std::filesystem::canonical(progDir()).string());
    typeText(editorArea(), "x");
    activateMenu(form().MainMenu1(), {"Файл", "Сохранить"});
    EXPECT_EQ(TempDir::read(dir.file("work/rel.pas")), "xbegin\n");
    // A second file here would mean that the save followed the current folder.
    EXPECT_FALSE(fileExists(progDir() + "rel.pas"));
}

TEST_F(MainWindowTest, SettingsFileFlagsEndAsTheRadioButtonsLeaveThem) {
    struct Case {
        const char* ini;
        int32_t cp866, cp1251, utf8;
    } cases[] = {
        {"rb_cp866=1\nrb_cp1251=0\nrb_utf8=0\n", 1, 0, 0}, {"rb_cp866=0\nrb_cp1251=0\nrb_utf8=1\n", 0, 0, 1},
        {"fpc_path=/opt/fpc\npgui=-WG\n", 0, 0, 1},        {"rb_cp866=0\nrb_cp1251=1\nrb_utf8=0\n", 0, 1, 0},
        {"rb_cp866=1\nrb_cp1251=0\nrb_utf8=1\n", 0, 0, 1}, {"rb_cp866=1\nrb_cp1251=1\nrb_utf8=0\n", 0, 1, 0},
        {"rb_cp866=0\nrb_cp1251=1\nrb_utf8=1\n", 0, 1, 0}, {"rb_cp866=1\nrb_cp1251=1\nrb_utf8=1\n", 0, 1, 0},
        {"rb_cp866=0\nrb_cp1251=0\nrb_utf8=0\n", 0, 0, 0}, {"rb_utf8=many\n", 0, 0, 1},
    };
    // The numbers give the flags expected after the buttons have settled them. CP1251 wins
    // wherever its flag is 1, UTF8 wins over CP866, and three zeros leave no button checked. A
    // file without flags ends at UTF8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        dir.write("prog dir/fpc.ini", std::string("[System]\n") + c.ini);
        // The session is renewed so that no flag of the previous case is left when the next start
        // reads the file.
        S = Session();
        start();
        EXPECT_EQ(S.RB_CP866, c.cp866);
        EXPECT_EQ(S.RB_CP1251, c.cp1251);
        EXPECT_EQ(S.RB_UTF8, c.utf8);
        EXPECT_EQ(form().RadioButton1.checked(), c.cp866 == 1);
        EXPECT_EQ(form().RadioButton2.checked(), c.cp1251 == 1);
        EXPECT_EQ(form().RadioButton3.checked(), c.utf8 == 1);
        // The window is destroyed before the next round builds its own.
        forms.Form1.reset();
    }
}

TEST_F(MainWindowTest, WithoutSettingsFileTheStartValuesHold) {
    start();
    EXPECT_EQ(S.FPC_PATH, "");
    EXPECT_EQ(S.PGUI, "");
    // Compare the case above with a file that names no code page: that one ends at UTF8, while
    // having no file at all keeps CP866.
    EXPECT_EQ((std::vector<int32_t>{S.RB_CP866, S.RB_CP1251, S.RB_UTF8}), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_TRUE(form().RadioButton1.checked());
}

TEST_F(MainWindowTest, AnUnreadableSettingsFileIsReportedAndTheWindowStillComesUp) {
    // A file that exists but fails to read, even for root: reading this one at
    // offset 0 gives an input/output error.
    std::filesystem::create_symlink("/proc/self/mem", progDir() + "key_pas.ini");
    // The word list is looked for in the current folder, so the program has to start where the
    // link is.
    changeDir(progDir());
    start();
    // Exactly one message is expected: the failure is reported once and does not keep the window
    // from showing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("key_pas.ini"), std::string::npos);
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(form().window())));
    // Steps after the failing one did not run: the caption kept its design text.
    EXPECT_EQ(form().caption(), "Простой редактор Pascal файлов");
}

}  // namespace
}  // namespace vemra::app
