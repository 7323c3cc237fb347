// Documents: round trips, the template, first.pas, reloading with conversion, and saving onto a full disk.
#include <unistd.h>

#include "MainWindowFixture.h"
#include "support/FullDisk.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using test::TempDir;

TEST_F(MainWindowTest, CrLfComesInAndLfGoesOutAndTheTemplateKeepsItsBlanks) {
    // The last line has no break here, so the saved text shows both changes: CRLF becomes LF, and
    // the final line gains a break.
    const auto file = dir.write("work/crlf.pas", "program a;\r\nbegin\r\nend.");
    start(file);
    clickButton(form().widget("SpeedButton4"));
    EXPECT_EQ(TempDir::read(file), "program a;\nbegin\nend.\n");

    // "Создать" twice gives seven lines, and "Сохранить" writes them over the open file.
    clickButton(form().widget("SpeedButton5"));
    clickButton(form().widget("SpeedButton5"));
    // The second click replaces the text instead of adding to it, so the count stays at seven.
    EXPECT_EQ(text().size(), 7u);
    EXPECT_EQ(text()[2], "   x :integer;  //объявим целочисленную переменную  ");
    clickButton(form().widget("SpeedButton4"));
    EXPECT_EQ(TempDir::read(file), joinLinesLf(kConsoleTemplate));
    // Saving turns the mark of a changed line into Saved instead of removing it.
    EXPECT_EQ(form().SynEdit1().lines().changeState(editor::Line(2)), editor::ChangeState::Saved);
}

TEST_F(MainWindowTest, SavingWithoutANameAndACancelledDialogReportsTheError) {
    start();
    typeText(editorArea(), "x");
    // The answer must be arranged before the menu entry is activated, because the dialog is
    // answered while that call is still running.
    answerNextDialog([](GtkWindow* w) { gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL); });
    activateMenu(form().MainMenu1(), {"Файл", "Сохранить"});
    ASSERT_EQ(errors.size(), 1u);
    // Cancelling leaves the name empty and the save still goes ahead, so the message quotes an
    // empty file name.
    EXPECT_EQ(errors[0], "Unable to create file \"\": No such file or directory");
    EXPECT_EQ(S.FULLFILENAME, "");
}

TEST_F(MainWindowTest, FirstPasIsCreatedOnceThenOpenedWithItsChanges) {
    // Starting away from the program folder makes the move into it visible once first.pas is
    // created.
    changeDir(workDir());
    start();
    clickButton(form().widget("SpeedButton12"));
    EXPECT_EQ(currentDir(), std::filesystem::canonical(progDir()).string());
    typeText(editorArea(), "{x}");
    clickButton(form().widget("SpeedButton4"));
    changeDir(workDir());
    // With different text in the editor, the check below can pass only if the saved file was
    // really loaded.
    setText({"other"});
    clickButton(form().widget("SpeedButton12"));
    EXPECT_EQ(text().front(), "{x}" + kConsoleTemplate.front());
    EXPECT_EQ(currentDir(), std::filesystem::canonical(workDir()).string()) << "an existing first.pas moves nothing";

    // A program folder that has gone: the error is reported and the text stays.
    std::filesystem::remove_all(progDir());
    setText({"kept"});
    clickButton(form().widget("SpeedButton12"));
    ASSERT_EQ(errors.size(), 1u);
    // The message has to carry the path, which is recognised here by the program folder's name.
    EXPECT_NE(errors[0].find("prog dir"), std::string::npos) << errors[0];
    EXPECT_EQ(text(), (std::vector<std::string>{"kept"}));
}

TEST_F(MainWindowTest, ReloadingConvertsFromTheCyrillicCodePages) {
    const auto file = dir.write("work/cp.pas", "\xC0\xE1\xE2\n");
    start(file);
    // The reload buttons are hidden from the user; the program still wires them.
    auto press = [&](const char* name) { gtk_button_clicked(GTK_BUTTON(form().widget(name))); };
    // Button1 reads CP1251, where C0 E1 E2 are "Абв"; Button2 reads CP866, where the same letters
    // are 80 A1 A2.
    press("Button1");
    EXPECT_EQ(text(), (std::vector<std::string>{"Абв"}));
    dir.write("work/cp.pas", "\x80\xA1\xA2\r\nok\n");
    press("Button2");
    EXPECT_EQ(text(), (std::vector<std::string>{"Абв", "ok"}));
    typeText(editorArea(), "edit");
    press("Button3");
    // Button3 brings in the bytes unconverted, and the typed "edit" is gone because the file's
    // text replaces the editor's.
    EXPECT_EQ(text(), (std::vector<std::string>{"\x80\xA1\xA2", "ok"}));

    // A reload that cannot read the file reports it and keeps the text.
    S.FULLFILENAME.clear();
    press("Button1");
    // A count of one also shows that the three earlier reloads reported nothing.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(text(), (std::vector<std::string>{"\x80\xA1\xA2", "ok"}));
}

TEST_F(MainWindowTest, RadioButtonHandlersSetTheFlags) {
    start();
    form().RadioButton2.setChecked(true);
    // The flags are listed as CP866, CP1251, UTF-8; checking one button sets its flag to 1 and the
    // others to 0.
    EXPECT_EQ((std::vector<int32_t>{S.RB_CP866, S.RB_CP1251, S.RB_UTF8}), (std::vector<int32_t>{0, 1, 0}));
    form().RadioButton3.setChecked(true);
    EXPECT_EQ((std::vector<int32_t>{S.RB_CP866, S.RB_CP1251, S.RB_UTF8}), (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(MainWindowTest, StopClosingOnAnEmptyTextBecomesTheFirstLines) {
    start();
    activateMenu(form().PopupMenu1(), {"Остановка закрытия окна"});
    EXPECT_EQ(text(), fragments::kStopClosing.lines);
    EXPECT_TRUE(errors.empty());
    setText({});
    activateMenu(form().MainMenu1(), {"Вставить", "begin end"});
    // Unlike the fragment above, this one leaves an empty line in front when the text has no
    // lines.
    EXPECT_EQ(text(), (std::vector<std::string>{"", " begin", "", " end;"}));
}

TEST_F(MainWindowTest, ASaveOntoAFullDiskLeavesTheOldFileWholeAndShowsTheError) {
    const test::FullDisk disk(workDir());
    if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const auto file = dir.write("work/pupil.pas", "program kept;\n");
    ASSERT_TRUE(disk.fill());

    start(file);
    for (int i = 0; i < 600; ++i) form().SynEdit1().lines().append(std::string(100, 'y'));
    // This test wants the real error box, answered as a user would.
    widgets::ErrorReport::setHandler([](const std::string& m) { widgets::ErrorReport::showBox(m); });
    std::string shown;
    answerNextDialog([&](GtkWindow* box) {
        for (const auto& t : labelTexts(GTK_WIDGET(box)))
            if (t.find("pupil.pas") != std::string::npos) shown = t;
        clickButton(findButtonByLabel(GTK_WIDGET(box), "OK"));
    });
    clickButton(form().widget("SpeedButton4"));
    EXPECT_NE(shown.find("No space left on device"), std::string::npos) << shown;
    EXPECT_EQ(TempDir::read(file), "program kept;\n");
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(form().window())));
}

// The first.pas a package ships for a lab's administrator to edit starts as
// the one the program writes itself.
TEST(FirstPasSample, TheShippedSampleIsTheConsoleTemplate) {
    EXPECT_EQ(TempDir::read(std::string(VEMRA_SOURCE_DIR) + "/resources/first.pas"), joinLinesLf(kConsoleTemplate));
}

}  // namespace
}  // namespace vemra::app
