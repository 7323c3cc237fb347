// A pupil's text is never lost or written elsewhere: unreadable files, whole-text replacements, closing and ending.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "MainWindowFixture.h"
#include "system/RecoveryCopy.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using namespace vemra::test;
using test::TempDir;
using Text = std::vector<std::string>;

std::vector<fs::path> filesIn(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    return out;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A file that exists but cannot be read, even by root: reading it at offset 0
// gives an input/output error.
std::string unreadableFile(const TempDir& dir) {
    const std::string path = dir.file("work/locked.pas");
    fs::create_symlink("/proc/self/mem", path);
    return path;
}

TEST_F(MainWindowTest, AFileThatCannotBeReadChangesNothing) {
    const std::string locked = unreadableFile(dir);
    // From the command line: no message, and the name is not adopted, so no
    // later save can write over that file.
    start(locked);
    EXPECT_TRUE(text().empty());
    EXPECT_EQ(S.FULLFILENAME, "");
    EXPECT_TRUE(errors.empty());
    closeWindows();

    // Through "Открыть": the error is shown, and text, name and undo history stay.
    const auto mine = dir.write("work/mine.pas", "program mine;\n");
    start(mine);
    typeText(editorArea(), "x");
    answerFileDialog(locked);
    activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("locked.pas"), std::string::npos) << errors[0];
    EXPECT_EQ(text(), (Text{"xprogram mine;"}));
    EXPECT_EQ(S.FULLFILENAME, mine);
    activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
    EXPECT_EQ(text(), (Text{"program mine;"}));
    typeText(editorArea(), "y");
    clickButton(form().widget("SpeedButton4"));
    EXPECT_EQ(TempDir::read(mine), "yprogram mine;\n");
}

TEST_F(MainWindowTest, EveryReplacementOfTheWholeTextIsOneUndoStep) {
    const auto mine = dir.write("work/mine.pas", "program mine;\n");
    const auto other = dir.write("work/other.pas", "other\n");
    dir.write("prog dir/first.pas", "first\n");
    const std::string first = fs::path(dir.file("prog dir/first.pas")).lexically_normal().string();
    struct Case {
        const char* what;
        std::function<void()> act;
        Text after;
        std::string nameAfter;  // the file the text belongs to afterwards
    } cases[] = {
        {"Создать", [&] { clickButton(form().widget("SpeedButton5")); }, kConsoleTemplate, mine},
        {"first.pas", [&] { clickButton(form().widget("SpeedButton12")); }, {"first"}, first},
        {"Открыть",
         [&] {
             answerFileDialog(other);
             activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
         },
         {"other"},
         other},
        {"reload", [&] { gtk_button_clicked(GTK_BUTTON(form().widget("Button3"))); }, {"program mine;"}, mine},
    };
    start(mine);
    auto title = [&] { return std::string(gtk_window_get_title(form().window())); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        typeText(editorArea(), "x");
        const Text typed = text();
        c.act();
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(fs::path(S.FULLFILENAME).lexically_normal(), c.nameAfter);
        // Undo and Redo bring the name back with the text, in the title too.
        activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
        EXPECT_EQ(text(), typed);
        EXPECT_EQ(S.FULLFILENAME, mine);
        sendKey(editorArea(), GDK_KEY_Z, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(fs::path(S.FULLFILENAME).lexically_normal(), c.nameAfter);
        if (c.nameAfter != mine) {
            EXPECT_EQ(fs::path(title()).lexically_normal(), c.nameAfter);
        }
        sendKey(editorArea(), GDK_KEY_z, GDK_CONTROL_MASK);
        EXPECT_EQ(S.FULLFILENAME, mine);
        if (c.nameAfter != mine) {
            EXPECT_EQ(title(), mine);
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A save right after undoing an open writes the text back into its own file.
    answerFileDialog(other);
    activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
    activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
    typeText(editorArea(), "y");
    clickButton(form().widget("SpeedButton4"));
    EXPECT_EQ(TempDir::read(other), "other\n");
    ASSERT_EQ(text().size(), 1u);
    EXPECT_NE(text()[0].find('y'), std::string::npos);
    EXPECT_EQ(TempDir::read(mine), text()[0] + "\n");
}

TEST_F(MainWindowTest, ClosingWithTextTheFileLacksLeavesAPrivateCopy) {
    // The same lines with other breaks are what the file holds: nothing to copy.
    const auto file = dir.write("work/-a.pas", "program a;\r\n");
    start(file);
    activateMenu(form().MainMenu1(), {"Файл", "Закрыть"});
    EXPECT_TRUE(filesIn(recoveredDir()).empty());
    closeWindows();

    // Closed from the menu, and by the window's close button.
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "menu" : "close button");
        start(file);
        typeText(editorArea(), byMenu ? "m" : "w");
        if (byMenu) {
            activateMenu(form().MainMenu1(), {"Файл", "Закрыть"});
        } else {
            GdkEvent* close = gdk_event_new(GDK_DELETE);
            close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(form().window()))));
            gtk_main_do_event(close);
            gdk_event_free(close);
        }
        closeWindows();
    }
    auto copies = filesIn(recoveredDir());
    std::sort(copies.begin(), copies.end());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(TempDir::read(copies[0]), "mprogram a;\n");
    EXPECT_EQ(TempDir::read(copies[1]), "wprogram a;\n");
    // Named by time and the file, never as a hidden file or an option.
    EXPECT_TRUE(copies[0].filename().string().ends_with("_a.pas")) << copies[0];
    EXPECT_EQ(modeOf(copies[0]), 0600u);
    EXPECT_EQ(modeOf(recoveredDir()), 0700u);
}

// A data folder that takes no copy: the private runtime folder takes it, and
// only when that fails too does a box say, before closing, that the text is lost.
TEST_F(MainWindowTest, NoCopyPossibleIsSaidBeforeClosing) {
    const auto file = dir.write("work/a.pas", "program a;\n");
    const std::string blocked = dir.write("blocking file", "");
    ScopedEnvironment env;
    env.set("XDG_DATA_HOME", blocked + "/data");
    env.set("XDG_RUNTIME_DIR", dir.file("run"));
    for (const bool runtimeWritable : {true, false}) {
        SCOPED_TRACE(runtimeWritable ? "runtime folder" : "nowhere");
        if (!runtimeWritable) env.set("XDG_RUNTIME_DIR", blocked + "/run");
        start(file);
        typeText(editorArea(), "x");
        std::vector<std::string> said;
        if (!runtimeWritable)
            answerNextDialog([&](GtkWindow* box) {
                said = labelTexts(GTK_WIDGET(box));
                clickButton(findButtonByLabel(GTK_WIDGET(box), "OK"));
            });
        activateMenu(form().MainMenu1(), {"Файл", "Закрыть"});
        form().recovery().flush();  // the running copy, if a slow machine made one, is gone
        if (runtimeWritable) {
            const auto copies = filesIn(dir.file("run/vemra-recovered"));
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(TempDir::read(copies[0]), "xprogram a;\n");
        } else {
            EXPECT_FALSE(dialogAnswerPending());
            std::string all;
            for (const auto& s : said) all += s + "\n";
            EXPECT_NE(all.find("будет потерян"), std::string::npos) << all;
            EXPECT_NE(all.find("blocking file"), std::string::npos) << all;
        }
        closeWindows();
    }
}

// A copy a crash left behind, newer than the file, is offered once.
TEST_F(MainWindowTest, StartUpOffersANewerCopyOnceAndRestoresItAsOneUndoStep) {
    const auto file = dir.write("work/a.pas", "program a;\nbegin\nend.\n");
    const auto now = fs::file_time_type::clock::now();
    const auto copy = [&](const std::string& name, const std::string& text, std::chrono::seconds age) {
        const auto path = dir.write("data/vemra/recovered/" + name, text);
        fs::last_write_time(path, now - age);
        return path;
    };
    fs::last_write_time(file, now - std::chrono::seconds(60));
    fs::create_directories(recoveredDir());
    copy("2026-01-01_00-00-00.000000_a.pas", "program older;\n", std::chrono::seconds(120));  // older than the file
    copy("2026-01-01_00-00-01.000000_b.pas", "program b;\n", std::chrono::seconds(1));        // another file's
    const auto newest =
        copy("2026-01-01_00-00-02.000000_a.pas", "program a;\nbegin\n  writeln(1);\nend.\n", std::chrono::seconds(1));
    start(file);
    std::string said;
    answerNextDialog([&](GtkWindow* box) {
        for (const auto& t : labelTexts(GTK_WIDGET(box))) said += t + "\n";
        clickButton(findButtonByLabel(GTK_WIDGET(box), "Восстановить"));
    });
    form().offerRecoveredCopy();
    EXPECT_FALSE(dialogAnswerPending());
    EXPECT_NE(said.find("строка 3:   writeln(1);"), std::string::npos) << said;
    EXPECT_EQ(text(), (Text{"program a;", "begin", "  writeln(1);", "end."}));
    EXPECT_EQ(S.FULLFILENAME, file);
    activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
    EXPECT_EQ(text(), (Text{"program a;", "begin", "end."}));
    // Never asked again for the same copy, whatever the answer was.
    EXPECT_TRUE(fs::exists(newest));
    EXPECT_NE(copyToOffer(file), newest);
    closeWindows();
    // Closing kept the restored text as a copy of its own: only the next one counts here.
    for (const auto& f : filesIn(recoveredDir()))
        if (f.filename() != ".offered") fs::remove(f);

    // "Удалить копию" removes it.
    const auto another = copy("2026-01-01_00-00-03.000000_a.pas", "program again;\n", std::chrono::seconds(0));
    start(file);
    answerNextDialog([&](GtkWindow* box) { clickButton(findButtonByLabel(GTK_WIDGET(box), "Удалить копию")); });
    form().offerRecoveredCopy();
    EXPECT_FALSE(fs::exists(another));
    EXPECT_EQ(text(), (Text{"program a;", "begin", "end."}));
}

TEST_F(MainWindowTest, AbortInTheErrorReportWritesTheCopyFirst) {
    bool aborted = false;
    const auto previous = widgets::ErrorReport::setAbortAction([&] { aborted = true; });
    const auto file = dir.write("work/gone.pas", "program gone;\n");
    start(file);
    typeText(editorArea(), "x");
    fs::remove(file);
    widgets::ErrorReport::setHandler([](const std::string& m) { widgets::ErrorReport::showBox(m); });
    answerNextDialog([](GtkWindow* box) { clickButton(findButtonByLabel(GTK_WIDGET(box), "Прервать")); });
    // Reloading the file that has gone fails and brings up the report.
    gtk_button_clicked(GTK_BUTTON(form().widget("Button3")));
    EXPECT_TRUE(aborted);
    const auto copies = filesIn(recoveredDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TempDir::read(copies[0]), "xprogram gone;\n");
    closeWindows();
    widgets::ErrorReport::setAbortAction(previous);
}

// The program itself, ended by a session logout: the copy is written and the
// program ends normally.
TEST(Program, ALogoutSignalWritesTheCopyAndEnds) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir dir;
        const auto file = dir.write("a.pas", "program old;\n");
        const std::string data = dir.file("data");
        ScopedEnvironment env;
        env.set("XDG_DATA_HOME", data);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl(VEMRA_PROGRAM, VEMRA_PROGRAM, file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Start-up is over once the program has moved into its own folder.
        const std::string programDir = fs::path(VEMRA_PROGRAM).parent_path().string();
        const std::string cwd = "/proc/" + std::to_string(pid) + "/cwd";
        bool started = false;
        for (int i = 0; i < 600 && !started; ++i) {
            std::error_code ec;
            started = fs::read_symlink(cwd, ec) == fs::canonical(programDir);
            if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(started);
        // Someone removed the file meanwhile: the editor's text is now the only
        // copy. (A file changed instead would be read again into an unedited
        // text when the window is next activated, leaving nothing to keep.)
        fs::remove(file);
        ::kill(pid, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const auto copies = filesIn(data + "/vemra/recovered");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(TempDir::read(copies[0]), "program old;\n");
    }
}

}  // namespace
}  // namespace vemra::app
