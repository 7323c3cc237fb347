// "Проверить на тестах" through the real window with the real fpc: verdicts, the side-by-side panes, limits, stopping, no tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DialogSupport.h"
#include "MainWindowFixture.h"
#include "app/TestCheck.h"
#include "dialogs/TestResults.h"
#include "support/HostileNames.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using namespace vemra::test;

// Serves both as a program to open and as the exact bytes expected on disk after a save, so its
// line ends matter. The newline after "end." is part of the comparison.
constexpr const char* kSum =
    "program sum;\n"
    "var a, b: longint;\n"
    "begin\n"
    "  readln(a, b);\n"
    "  writeln(a + b);\n"
    "end.\n";

// The scratch folder lies outside the work folder's top level. Tests that count the entries of the
// work folder rely on this, and so does the check that the scratch folder ends up empty.
class TestCheckTest : public MainWindowTest {
protected:
    // The folder must exist beforehand because fs::is_empty throws on a missing path, and some
    // tests ask about it after the check has removed its builds.
    TestCheckTest() { fs::create_directories(scratch()); }

    std::string scratch() const { return dir.file("scratch"); }
    // Starts the window with `name` in the work folder holding `text`.
    void open(const std::string& name, const std::string& text) {
        const std::string path = workDir() + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // start() opens the path.
        std::ofstream(path) << text;
        start(path);
        // Has to follow start(), which gives form() its window, and come before the first check.
        // From then on runningFromScratch() and the emptiness tests see just what this test built.
        form().testCheck().setScratchRoot(scratch());
    }
    // Writes test K of `folder` (inside the work folder) as K.in and K.out.
    void addTest(const std::string& folder, int k, const std::string& in, const std::string& out) {
        // An existing folder is no error here, so repeated calls add further tests to the same
        // folder.
        fs::create_directories(workDir() + "/" + folder);
        std::ofstream(workDir() + "/" + folder + "/" + std::to_string(k) + ".in") << in;
        std::ofstream(workDir() + "/" + folder + "/" + std::to_string(k) + ".out") << out;
    }
    // Dereferences a pointer that stays null until a check has found tests. Where no window may
    // exist, ask testCheck().results() instead.
    dialogs::TestResults& results() { return *form().testCheck().results(); }
    // Waits for the check to end (fpc builds first; the bound is far beyond any real delay).
    bool finished() {
        // Gives false when the bound passes with the check still going, so callers assert on it
        // before reading any result.
        return pumpUntil([&] { return !form().testCheck().running(); }, 120000);
    }
    // The columns of a row are 0 the number, 1 the test's name, 2 the verdict and 3 the time. at()
    // throws when a row is shorter than that.
    std::string verdict(std::size_t row) { return results().row(row).at(2); }
    // Processes whose program lies in the scratch folders: the pupil's program, or anything it left.
    int runningFromScratch() {
        // Entries of /proc that are no process, and processes that have ended or may not be read,
        // set the error code and are passed over. Searching with rfind from position 0 matches a
        // prefix only. Linux appends a mark to the link of a deleted program, so a process whose
        // file is already gone still counts.
        int count = 0;
        for (const auto& p : fs::directory_iterator("/proc")) {
            std::error_code error;
            const auto exe = fs::read_symlink(p.path() / "exe", error);
            if (!error && exe.string().rfind(scratch(), 0) == 0) ++count;
        }
        return count;
    }
};

TEST_F(TestCheckTest, AProgramThatPassesEveryTestIsSavedCheckedAndCounted) {
    // The file on disk is no valid program, so passing verdicts can only come from the editor's
    // text having been saved before the build.
    open("sum.pas", "old text\n");
    setText({"program sum;", "var a, b: longint;", "begin", "  readln(a, b);", "  writeln(a + b);", "end."});
    // Test 2, for example, has the input "2 10" and the expected output "12".
    for (int k = 1; k <= 3; ++k) addTest("sum.tests", k, std::to_string(k) + " 10\n", std::to_string(k + 10) + "\n");
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    // Checked right after the key, before any waiting: the results window opens at the start of
    // the check, not at its end.
    ASSERT_NE(form().testCheck().results(), nullptr);
    EXPECT_TRUE(shown(results().window()));
    ASSERT_TRUE(finished());
    EXPECT_EQ(results().summary(), "Пройдено 3 из 3");
    ASSERT_EQ(results().rowCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(results().row(i).at(0), std::to_string(i + 1));
        EXPECT_EQ(verdict(i), "OK");
    }
    EXPECT_EQ(form().StatusBar1().simpleText(), "Проверка на тестах: пройдено 3 из 3");
    // Saved as the compile command saves; nothing else written beside it.
    EXPECT_EQ(TempDir::read(workDir() + "/sum.pas"), std::string(kSum));
    // The two entries are sum.pas and sum.tests; a program or object file left by the build would
    // raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(workDir()), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_empty(scratch()));
}

TEST_F(TestCheckTest, AWrongAnswerOnTestTwoShowsItsInputAnswerAndOutputWithTheLineMarked) {
    // Multiplies instead of adding: right for 2 2, wrong for 2 3.
    open("mul.pas", "var a, b: longint;\nbegin\n  readln(a, b);\n  writeln('sum:');\n  writeln(a * b);\nend.\n");
    addTest("mul.tests", 1, "2 2\n", "sum:\n4\n");
    addTest("mul.tests", 2, "2 3\n", "sum:\n5\n");
    addTest("mul.tests", 3, "0 0\n", "sum:\n0\n");
    // Started from the popup menu here and from the main menu below, so both ways in are covered
    // besides the key.
    activateMenu(form().PopupMenu1(), {"Проверить на тестах"});
    ASSERT_TRUE(finished());
    EXPECT_EQ(results().summary(), "Пройдено 2 из 3");
    EXPECT_EQ(verdict(0), "OK");
    EXPECT_EQ(verdict(1), "Неверный ответ");
    EXPECT_EQ(verdict(2), "OK");
    // The first failed test is shown at once.
    EXPECT_EQ(results().inputText(), "2 3\n");
    EXPECT_EQ(results().expectedText(), "sum:\n5\n");
    EXPECT_EQ(results().gotText(), "sum:\n6\n");
    EXPECT_EQ(results().markedLine(), 1);
    EXPECT_EQ(results().differenceText(), "Тест 2: Неверный ответ, первое различие в строке 2");
    results().selectRow(0);
    EXPECT_EQ(results().inputText(), "2 2\n");
    // -1 stands for no marked line, as on a passed test. The mark of the test shown before must
    // not linger.
    EXPECT_EQ(results().markedLine(), -1);
    results().selectRow(1);
    docShot(results().window(), "test-results");

    // Mended and checked again: the same window, refreshed.
    GtkWindow* first = results().window();
    // This text exists only in the editor, so the second check has to save again. Its three rows
    // must replace the old ones, not join them.
    setText({"var a, b: longint;", "begin", "  readln(a, b);", "  writeln('sum:');", "  writeln(a + b);", "end."});
    activateMenu(form().MainMenu1(), {"Запуск", "Проверить на тестах"});
    ASSERT_TRUE(finished());
    EXPECT_EQ(results().window(), first);
    EXPECT_EQ(results().summary(), "Пройдено 3 из 3");
    EXPECT_EQ(results().rowCount(), 3u);
}

TEST_F(TestCheckTest, ALoopMeetsTheTimeLimitAndLeavesNoProcess) {
    // Input 1 skips the loop and passes, while input 5 never leaves it, so one build shows both a
    // normal end and the limit.
    open("loop.pas", "var n: longint;\nbegin\n  readln(n);\n  if n > 1 then while true do n := n + 1;\n  writeln(n);\nend.\n");
    addTest("loop.tests", 1, "1\n", "1\n");
    addTest("loop.tests", 2, "5\n", "5\n");
    // Written after addTest(), which makes the folder; an ofstream creates no directories and
    // would fail silently.
    std::ofstream(workDir() + "/loop.tests/limits.ini") << "time_limit = 1\n";
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    ASSERT_TRUE(finished());
    EXPECT_EQ(verdict(0), "OK");
    EXPECT_EQ(verdict(1), "Превышено время");
    // The limit is given in seconds and the column in milliseconds, so a limit of 1 means at least
    // 1000 here.
    EXPECT_GE(std::stoi(results().row(1).at(3)), 1000);
    EXPECT_EQ(runningFromScratch(), 0);
    EXPECT_TRUE(fs::is_empty(scratch()));
}

TEST_F(TestCheckTest, ACrashIsARunTimeErrorWithItsExitCode) {
    open("divide.pas", "var a, b: longint;\nbegin\n  readln(a, b);\n  writeln(a div b);\nend.\n");
    addTest("divide.tests", 1, "6 3\n", "2\n");
    // The expected "0" is never printed. The verdict must still name the crash rather than a wrong
    // answer, so the exit code is judged ahead of the output.
    addTest("divide.tests", 2, "1 0\n", "0\n");
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    ASSERT_TRUE(finished());
    EXPECT_EQ(verdict(0), "OK");
    EXPECT_EQ(verdict(1), "Ошибка выполнения (код 200)");  // fpc's division by zero
    EXPECT_EQ(results().summary(), "Пройдено 1 из 2");
}

TEST_F(TestCheckTest, AProgramThatReadsInputTxtAndWritesOutputTxtIsJudgedByItsFile) {
    // Standard input and output are left untouched, so the expected 42 can be found only in
    // output.txt.
    open("files.pas",
         "var f, g: text; a, b: longint;\n"
         "begin\n"
         "  assign(f, 'input.txt'); reset(f); readln(f, a, b); close(f);\n"
         "  assign(g, 'output.txt'); rewrite(g); writeln(g, a + b); close(g);\n"
         "end.\n");
    // The shared folder serves when the program has none of its own.
    addTest("tests", 1, "20 22\n", "42\n");
    addTest("tests", 2, "-1 1\n", "0\n");
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    ASSERT_TRUE(finished());
    EXPECT_EQ(results().summary(), "Пройдено 2 из 2");
    // The program writes to its current folder, so these two lines show that it runs in neither
    // the work folder nor the tests folder.
    EXPECT_FALSE(fs::exists(workDir() + "/output.txt"));
    EXPECT_FALSE(fs::exists(workDir() + "/tests/output.txt"));
}

TEST_F(TestCheckTest, OddNamesAndBytesThatAreNoTextAreCheckedAndShown) {
    // A name fpc's option parser and a shell would both misread, and output
    // with a byte that is no UTF-8 and a NUL.
    const std::string name = HostileNames::optionLike;
    // Writes the three bytes FF 00 61 with no line break.
    open(name + ".pas", "begin\n  write(#255#0'a');\nend.\n");
    addTest(name + ".tests", 1, "", "b\n");
    // Both files take the same new stem, since input and answer are paired by it. The stem has a
    // leading dash, a space and a quote, and must come back unchanged as the test's name.
    fs::rename(workDir() + "/" + name + ".tests/1.in", workDir() + "/" + name + ".tests/-1 a\"b.in");
    fs::rename(workDir() + "/" + name + ".tests/1.out", workDir() + "/" + name + ".tests/-1 a\"b.out");
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    ASSERT_TRUE(finished());
    ASSERT_EQ(results().rowCount(), 1u);
    EXPECT_EQ(results().row(0).at(1), "-1 a\"b");
    EXPECT_EQ(verdict(0), "Неверный ответ");
    // Both odd bytes become U+FFFD, EF BF BD in UTF-8. The literal is split because "a" is a hex
    // digit and would otherwise be read as part of the last escape.
    EXPECT_EQ(results().gotText(),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(results().markedLine(), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(workDir()), fs::directory_iterator()), 2);
}

TEST_F(TestCheckTest, AProgramThatDoesNotCompileShowsTheCompilersMessagesInRussianAndRunsNoTest) {
    open("broken.pas", "begin\n  writeln(zzz);\nend.\n");
    addTest("broken.tests", 1, "", "");
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    ASSERT_TRUE(finished());
    EXPECT_EQ(results().summary(), "Программа не скомпилирована, тесты не запускались");
    EXPECT_EQ(results().rowCount(), 0u);
    // Searches for a part, so other compiler output around it does not matter. In "
    // writeln(zzz);" the name starts in column 11, counted from 1.
    EXPECT_NE(results().messagesText().find("broken.pas(2,11) Ошибка: Идентификатор \"zzz\" не найден"), std::string::npos)
        << results().messagesText();
    EXPECT_EQ(form().StatusBar1().simpleText(), "Проверка на тестах: программа не скомпилирована");
}

TEST_F(TestCheckTest, WithoutTestsOneMessageNamesTheFolderAndTheFiles) {
    open("lonely.pas", kSum);
    std::string message;
    // Set up before the key is sent, because the message is read straight after sendKey() with no
    // wait between. The texts of all labels are joined, so it does not matter which one holds the
    // folder.
    answerNextDialog([&](GtkWindow* box) {
        for (const auto& t : labelTexts(GTK_WIDGET(box))) message += t;
        clickButton(findButtonByLabel(GTK_WIDGET(box), "OK"));
    });
    sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
    EXPECT_NE(message.find(workDir() + "/lonely.tests"), std::string::npos) << message;
    EXPECT_NE(message.find("1.in и 1.out"), std::string::npos) << message;
    // Asks the check itself, since the results() helper would dereference the null expected here.
    EXPECT_EQ(form().testCheck().results(), nullptr);
    EXPECT_FALSE(form().testCheck().running());
}

TEST_F(TestCheckTest, EscOrTheStopButtonStopsTheCheckAndItsProgram) {
    open("slow.pas", "uses sysutils;\nbegin\n  sleep(60000);\nend.\n");
    for (int k = 1; k <= 3; ++k) addTest("slow.tests", k, "", "");
    // 100 seconds outlast the program's sleep of 60, so the time limit cannot end it before the
    // stop does.
    std::ofstream(workDir() + "/slow.tests/limits.ini") << "time_limit = 100\n";
    enum class Way { EscInTheEditor, EscInTheResults, StopButton };
    // All three ways run in one window, so the second and third rounds also show that a stopped
    // check can be started again.
    for (const Way way : {Way::EscInTheEditor, Way::EscInTheResults, Way::StopButton}) {
        SCOPED_TRACE(static_cast<int>(way));
        sendKey(editorArea(), GDK_KEY_F9, GDK_CONTROL_MASK);
        // The round before left "Проверка на тестах остановлена" in the status bar, so this text
        // can come only from the new check, once its build is over.
        ASSERT_TRUE(pumpUntil([&] { return form().StatusBar1().simpleText() == "Тест 1 из 3"; }, 120000));
        // Without a program seen running first, the count of 0 after the stop would prove nothing.
        ASSERT_TRUE(pumpUntil([&] { return runningFromScratch() > 0; }, 10000));
        GtkWidget* stop = results().widget("StopButton");
        EXPECT_TRUE(gtk_widget_get_sensitive(stop));
        switch (way) {
        case Way::EscInTheEditor: sendKey(editorArea(), GDK_KEY_Escape); break;
        case Way::EscInTheResults: sendKey(GTK_WIDGET(results().window()), GDK_KEY_Escape); break;
        case Way::StopButton: clickButton(stop); break;
        }
        // No wait stands between the stop and these checks: by the time the key or click has been
        // handled, the program is gone and its folder removed.
        EXPECT_FALSE(form().testCheck().running());
        EXPECT_FALSE(gtk_widget_get_sensitive(stop));
        // The interrupted test is not counted, neither as passed nor in the total.
        EXPECT_EQ(results().summary(), "Проверка остановлена. Пройдено 0 из 0");
        EXPECT_EQ(form().StatusBar1().simpleText(), "Проверка на тестах остановлена");
        EXPECT_EQ(runningFromScratch(), 0);
        EXPECT_TRUE(fs::is_empty(scratch()));
    }
}

}  // namespace
}  // namespace vemra::app
