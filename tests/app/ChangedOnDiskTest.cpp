// A file changed, deleted or rewritten behind the pupil's back is noticed when the window is active again and before saves.
#include <fcntl.h>
#include <sys/stat.h>

#include "FakeTerminalTest.h"
#include "widgets/MessageBox.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using namespace vemra::test;
using test::TempDir;
using Text = std::vector<std::string>;

constexpr const char* kQuestion =
    "Файл изменён на диске. Загрузить его заново (ваши правки сохранятся в папке восстановления) или записать поверх?";

// The pupil goes to another window and comes back to this one.
void focusAwayAndBack(TForm1& f) { test::focusAwayAndBack(GTK_WIDGET(f.window())); }

// Answers the question about the changed file with the button `label`,
// after checking the question and, through `meanwhile`, the state while it is open.
void answerQuestion(
    const std::string& label, std::function<void()> meanwhile = [] {}) {
    answerNextDialog([label, meanwhile](GtkWindow* w) {
        EXPECT_EQ(std::string(gtk_widget_get_name(GTK_WIDGET(w))), "QuestionBox");
        const auto labels = labelTexts(GTK_WIDGET(w));
        EXPECT_NE(std::find(labels.begin(), labels.end(), kQuestion), labels.end());
        for (const char* b : {"Загрузить заново", "Записать поверх", "Отмена"})
            EXPECT_NE(findButtonByLabel(GTK_WIDGET(w), b), nullptr) << b;
        meanwhile();
        GtkWidget* button = findButtonByLabel(GTK_WIDGET(w), label);
        ASSERT_NE(button, nullptr);
        clickButton(button);
    });
}

struct ChangedOnDiskTest : MainWindowTest {
    std::string status() { return form().StatusBar1().simpleText(); }
    void save() { clickButton(form().widget("SpeedButton4")); }
    std::vector<fs::path> recovered() {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(recoveredDir(), ec)) out.push_back(e.path());
        return out;
    }
    // Whether coming back to the window asks anything. A question that does
    // not come is taken by a message box of the test's own, so no answer waits on.
    bool asksOnReturn() {
        bool asked = false;
        answerNextDialog([&](GtkWindow* w) {
            asked = std::string(gtk_widget_get_name(GTK_WIDGET(w))) == "QuestionBox";
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
        });
        focusAwayAndBack(form());
        if (dialogAnswerPending()) widgets::showMessage(form().window(), "probe");
        return asked;
    }
};

TEST_F(ChangedOnDiskTest, AnUneditedTextFollowsTheFileAsOneUndoStep) {
    const std::string file = dir.write("work/task.pas", "program old;\n");
    start(file);
    dir.write("work/task.pas", "program new;\nbegin end.\n");
    focusAwayAndBack(form());
    ASSERT_TRUE(pumpUntil([&] { return text() == Text{"program new;", "begin end."}; }));
    EXPECT_EQ(status(), "Файл изменён на диске и загружен заново; «Отменить» вернёт прежний текст");
    activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
    EXPECT_EQ(text(), Text{"program old;"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ChangedOnDiskTest, ARewriteOfTheSameSizeWithinTheSameTimeStampIsNoticed) {
    const std::string file = dir.write("work/task.pas", "writeln(1);\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    start(file);
    // Same inode, same size, and the old time stamp put back to the nanosecond.
    dir.write("work/task.pas", "writeln(2);\n");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    focusAwayAndBack(form());
    EXPECT_TRUE(pumpUntil([&] { return text() == Text{"writeln(2);"}; }));
}

TEST_F(ChangedOnDiskTest, EditsAndAChangedFileAskOnceWhatToKeep) {
    const std::string file = dir.write("work/task.pas", "program old;\n");
    const std::string outside = "program theirs;\n";
    const struct Case {
        const char* answer;
        Text textAfter;
        std::string fileAfter;
    } cases[] = {
        {"Загрузить заново", Text{"program theirs;"}, outside},
        {"Записать поверх", Text{"xprogram old;"}, "xprogram old;\n"},
        {"Отмена", Text{"xprogram old;"}, outside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dir.write("work/task.pas", "program old;\n");
        start(file);
        typeText(editorArea(), "x");
        dir.write("work/task.pas", outside);
        const size_t copiesBefore = recovered().size();
        answerQuestion(c.answer);
        focusAwayAndBack(form());
        ASSERT_TRUE(pumpUntil([&] { return !dialogAnswerPending(); }));
        EXPECT_EQ(text(), c.textAfter);
        EXPECT_EQ(TempDir::read(file), c.fileAfter);
        if (std::string(c.answer) == "Загрузить заново") {
            // The pupil's text went to the recovery folder first, and Undo brings it back too.
            const auto copies = recovered();
            ASSERT_EQ(copies.size(), copiesBefore + 1);
            bool kept = false;
            for (const auto& p : copies) kept = kept || TempDir::read(p.string()) == "xprogram old;\n";
            EXPECT_TRUE(kept);
            activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
            EXPECT_EQ(text(), Text{"xprogram old;"});
        }
        // The same change is never asked about twice.
        EXPECT_FALSE(asksOnReturn());
        if (std::string(c.answer) == "Отмена") {
            // Having been asked, the pupil's own save writes over it.
            save();
            EXPECT_EQ(TempDir::read(file), "xprogram old;\n");
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        closeWindows();
    }
}

TEST_F(ChangedOnDiskTest, ADeletedFileIsReportedAndASaveWritesItAgain) {
    const std::string file = dir.write("work/task.pas", "program mine;\n");
    start(file);
    fs::remove(file);
    focusAwayAndBack(form());
    ASSERT_TRUE(pumpUntil([&] { return !status().empty(); }));
    EXPECT_EQ(status(), "Файла больше нет на диске (удалён или переименован); сохранение создаст его заново");
    EXPECT_EQ(text(), Text{"program mine;"});
    save();
    EXPECT_EQ(TempDir::read(file), "program mine;\n");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FakeTerminalTest, AFileChangedRightBeforeF8IsAskedAboutBeforeTheBuildSaves) {
    const std::string source = dir.write("work/sq.pas", kSquareProgram);
    const std::string outside = "program other;\nbegin\nend.\n";
    startIn(progDir(), source);
    typeText(editorArea(), " ");  // an edit: the question comes

    // Cancel: nothing is saved and nothing compiled.
    dir.write("work/sq.pas", outside);
    answerQuestion("Отмена", [&] { EXPECT_EQ(TempDir::read(source), outside); });
    press(GDK_KEY_F8);
    EXPECT_FALSE(dialogAnswerPending());
    EXPECT_TRUE(newStarts().empty());
    EXPECT_EQ(TempDir::read(source), outside);

    // Another change, and "write over": the build saves only after the answer, then compiles.
    const std::string outsideAgain = "program other2;\nbegin\nend.\n";
    dir.write("work/sq.pas", outsideAgain);
    answerQuestion("Записать поверх", [&] {
        EXPECT_EQ(TempDir::read(source), outsideAgain);
        EXPECT_TRUE(newStarts().empty());
    });
    press(GDK_KEY_F8);
    EXPECT_FALSE(dialogAnswerPending());
    EXPECT_EQ(TempDir::read(source), " " + kSquareProgram);
    const auto starts = newStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args.back(), "fpc sq.pas");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vemra::app
