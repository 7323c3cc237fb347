// "Экспорт в html" from the menu: the page written, a cancelled dialog, an empty text, and a folder that refuses the file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "MainWindowFixture.h"
#include "app/Unit1Export.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using test::TempDir;
namespace fs = std::filesystem;

// Answers the next save dialog with `path`, as if typed and confirmed, or
// presses Cancel; `then` runs after the answer, while the command goes on.
void answerSaveDialog(
    const std::string& path, bool cancel = false, std::function<void()> then = [] {}) {
    answerNextDialog([path, cancel, then](GtkWindow* w) {
        ASSERT_TRUE(GTK_IS_FILE_CHOOSER(w));
        if (cancel) {
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
            then();
            return;
        }
        chooseInFileDialog(GTK_FILE_CHOOSER(w), path);
        then();
    });
}

class HtmlExportTest : public MainWindowTest {
protected:
    void exportHtml() { activateMenu(form().MainMenu1(), {"Сервис", "Экспорт в html"}); }
    // Arranges for the next message box to be read and closed with OK.
    void answerMessage() {
        answerNextDialog([this](GtkWindow* w) {
            messages.push_back(labelTexts(GTK_WIDGET(w)));
            GtkWidget* ok = findButtonByLabel(GTK_WIDGET(w), "OK");
            ASSERT_NE(ok, nullptr);
            clickButton(ok);
        });
    }
    std::vector<std::vector<std::string>> messages;
};

TEST_F(HtmlExportTest, ThePageIsWrittenAndACancelledDialogWritesNothing) {
    start();
    setText({"program p;", "begin", "  writeln('Привет & <мир>');", "end."});
    const std::string file = dir.file("work/my page.html");
    answerSaveDialog(file);
    exportHtml();
    ASSERT_FALSE(dialogAnswerPending());
    const std::string page = TempDir::read(file);
    EXPECT_NE(page.find("<title>File_export_html</title>"), std::string::npos);
    EXPECT_NE(page.find("'Привет &amp; &lt;мир&gt;'"), std::string::npos);
    EXPECT_NE(page.find("<font color=\"#0000FF\"><b>program</b></font> p;\n"
                        "<font color=\"#0000FF\"><b>begin</b></font>\n"),
              std::string::npos);
    EXPECT_EQ(text(), (std::vector<std::string>{"program p;", "begin", "  writeln('Привет & <мир>');", "end."}));

    // Again to the same name: the new page replaces the old one.
    setText({"x"});
    answerSaveDialog(file);
    exportHtml();
    EXPECT_NE(TempDir::read(file).find("<font size=\"3\" face=\"Courier New\">x\n</font>"), std::string::npos);

    answerSaveDialog(dir.file("work/cancelled.html"), true);
    exportHtml();
    EXPECT_FALSE(fs::exists(dir.file("work/cancelled.html")));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(HtmlExportTest, AnEmptyTextAsksForNothing) {
    start();
    form().SynEdit1().lines().clear();
    bool asked = false;
    answerNextDialog([&](GtkWindow* w) {
        asked = true;
        gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
    });
    exportHtml();
    EXPECT_FALSE(asked) << "no dialog may open for an empty text";
    // Hand the waiting answer a dialog of our own, so nothing is left pending.
    GtkWidget* own = gtk_dialog_new();
    gtk_window_set_modal(GTK_WINDOW(own), TRUE);
    gtk_dialog_run(GTK_DIALOG(own));
    gtk_widget_destroy(own);
    EXPECT_TRUE(asked);
}

TEST_F(HtmlExportTest, AFolderThatTakesNoFileShowsTheMessageOnce) {
    start();
    setText({"begin end."});
    // /proc takes no new files, not even from root, which the suite runs as.
    answerSaveDialog("/proc/export.html", false, [this] { answerMessage(); });
    exportHtml();
    ASSERT_TRUE(pumpUntil([] { return !dialogAnswerPending(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(std::find(messages[0].begin(), messages[0].end(), "Ошибка при сохранении файла"), messages[0].end());
    // Which file, and the system's reason, under the fixed text.
    EXPECT_NE(std::find_if(messages[0].begin(), messages[0].end(),
                           [](const std::string& l) {
                               return l.find("«/proc/export.html»") != std::string::npos &&
                                      l.find("No such file or directory") != std::string::npos;
                           }),
              messages[0].end())
        << testing::PrintToString(messages[0]);
    EXPECT_TRUE(errors.empty()) << "the failure is not passed on to the error report";
    EXPECT_FALSE(fs::exists("/proc/export.html"));
    EXPECT_EQ(text(), (std::vector<std::string>{"begin end."}));
}

// What a file dialog shows when it comes up: its title, its folder and the name it proposes.
struct DialogFirstLook {
    std::string title, folder, name;
};

// Reads the next file dialog as it comes up, then cancels it, or types `bare`
// (a name without folder) into it and saves.
void lookAtNextFileDialog(DialogFirstLook& look, const std::string& bare = {}) {
    answerNextDialog([&look, bare](GtkWindow* w) {
        ASSERT_TRUE(GTK_IS_FILE_CHOOSER(w));
        auto* chooser = GTK_FILE_CHOOSER(w);
        look.title = gtk_window_get_title(w) ? gtk_window_get_title(w) : "";
        // The chooser loads the folder in the background.
        pumpUntil([&] {
            widgets::GMallocPtr<gchar> folder(gtk_file_chooser_get_current_folder(chooser));
            look.folder = folder ? folder.get() : "";
            return !look.folder.empty();
        });
        widgets::GMallocPtr<gchar> file(gtk_file_chooser_get_filename(chooser));
        look.name = file ? fs::path(file.get()).filename().string() : "";
        if (bare.empty()) {
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
            return;
        }
        gtk_file_chooser_set_current_name(chooser, bare.c_str());
        clickButton(findButtonByLabel(GTK_WIDGET(w), "Save"));
    });
}

TEST_F(HtmlExportTest, FileDialogsOpenBesideTheSourceWithATitleAndProposeItsName) {
    const std::string source = dir.write("work/lab.pas", "program lab;\nbegin end.\n");
    start(source);
    const std::string work = fs::canonical(workDir()).string();
    DialogFirstLook look;

    lookAtNextFileDialog(look, "bare.html");
    exportHtml();
    ASSERT_FALSE(dialogAnswerPending());
    EXPECT_EQ(look.title, "Экспорт в html");
    EXPECT_EQ(look.folder, work);
    EXPECT_EQ(look.name, "lab.html");
    EXPECT_NE(TempDir::read(workDir() + "/bare.html").find("program"), std::string::npos)
        << "a bare name is saved beside the source";

    lookAtNextFileDialog(look);
    activateMenu(form().MainMenu1(), {"Файл", "Сохранить как"});
    EXPECT_EQ(look.title, "Сохранить как");
    EXPECT_EQ(look.folder, work);
    EXPECT_EQ(look.name, "lab.pas");

    lookAtNextFileDialog(look);
    clickButton(form().widget("SpeedButton6"));
    EXPECT_EQ(look.title, "Открыть");
    EXPECT_EQ(look.folder, work);
    EXPECT_FALSE(dialogAnswerPending());
    EXPECT_TRUE(errors.empty());
}

// The save step the command uses, run by a user without root rights into a
// folder that user may not write: it fails and leaves nothing behind.
TEST(HtmlPageSave, AReadOnlyFolderRefusesThePageAndKeepsNoPartOfIt) {
    TempDir dir;
    const std::string folder = dir.file("read-only");
    fs::create_directory(folder);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root may write anywhere: drop to nobody first.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (geteuid() == 0) _exit(4);
        _exit(saveHtmlPage(folder + "/export.html", "<html></html>\n") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the page was written, 3 or 4: rights could not be dropped";
    EXPECT_TRUE(fs::is_empty(folder));
    // The same routine writes where it may.
    EXPECT_TRUE(saveHtmlPage(dir.file("ok.html"), "<html></html>\n"));
    EXPECT_EQ(TempDir::read(dir.file("ok.html")), "<html></html>\n");
}

}  // namespace
}  // namespace vemra::app
