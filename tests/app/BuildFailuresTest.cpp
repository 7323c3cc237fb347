// When compiling or running cannot go ahead, and the message each such failure shows.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeTerminalTest.h"
#include "support/StdinFeed.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// The five ways into the build commands, as the pupil reaches them, and
// "Проверить на тестах", which builds too.
enum class Command { F8, Toolbar, F5, CtrlF8, CtrlF5, CtrlF9 };

class BuildFailureTest : public FakeTerminalTest {
protected:
    // Gives the command, then waits for the terminal it may have started.
    // Standard input is a line feed, so a script's closing `read p` ends.
    void give(Command c) {
        StdinFeed input("\n\n");
        switch (c) {
        case Command::F8: press(GDK_KEY_F8); break;
        case Command::Toolbar: clickButton(form().widget("SpeedButton11")); break;
        case Command::F5: press(GDK_KEY_F5); break;
        case Command::CtrlF8: press(GDK_KEY_F8, GDK_CONTROL_MASK); break;
        case Command::CtrlF5: press(GDK_KEY_F5, GDK_CONTROL_MASK); break;
        case Command::CtrlF9: press(GDK_KEY_F9, GDK_CONTROL_MASK); break;
        }
        EXPECT_TRUE(waitForEnd(form().ProcessUTF8_1));
    }

    // Gives each command in turn and expects its report (empty: none) and no terminal started.
    void expectEachFails(const std::vector<std::pair<Command, std::string>>& cases) {
        for (const auto& [command, message] : cases) {
            SCOPED_TRACE(static_cast<int>(command));
            errors.clear();
            give(command);
            if (message.empty()) EXPECT_EQ(errors, std::vector<std::string>{});
            else EXPECT_EQ(errors, std::vector<std::string>{message});
            EXPECT_EQ(newStarts(), std::vector<TerminalStart>{});
        }
    }

    // A new file's mode: what is left of 0666 by the umask.
    static unsigned newFileMode() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }
};

TEST_F(BuildFailureTest, AnUnnamedTextIsNamedThroughSaveAsFirstAndCancelStartsNothing) {
    // Without a file to open, start-up leaves the current folder alone.
    changeDir(workDir());
    startIn(progDir());
    const std::string here = canonical(workDir());

    // An empty editor: the scripts do nothing at all, and ask nothing either.
    expectEachFails({{Command::CtrlF8, ""}, {Command::CtrlF5, ""}});
    EXPECT_FALSE(dialogAnswerPending());

    // Each command asks for the name first; Cancel starts and writes nothing.
    setText({"program x;", "begin end."});
    for (const Command c : {Command::F8, Command::Toolbar, Command::F5, Command::CtrlF8, Command::CtrlF5, Command::CtrlF9}) {
        SCOPED_TRACE(static_cast<int>(c));
        std::string title, folder;
        answerNextDialog([&](GtkWindow* w) {
            title = gtk_window_get_title(w);
            // The chooser takes its folder in the background.
            pumpUntil([&] {
                widgets::GMallocPtr<gchar> f(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(w)));
                folder = f ? f.get() : "";
                return !folder.empty();
            });
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
        });
        expectEachFails({{c, ""}});
        EXPECT_FALSE(dialogAnswerPending()) << "no dialog came up";
        EXPECT_EQ(title, "Сохранить как");
        EXPECT_EQ(folder, here) << "the folder the program was started in";
    }
    EXPECT_EQ(listing(workDir()), std::vector<std::string>{});
    EXPECT_EQ(S.FULLFILENAME, "");

    // Named there, the text is saved and compiled at once.
    answerFileDialog(workDir() + "/lab.pas");
    give(Command::F8);
    ASSERT_FALSE(dialogAnswerPending());
    EXPECT_EQ(readIfThere(workDir() + "/lab.pas"), "program x;\nbegin end.\n");
    const auto starts = newStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args.back(), "fpc lab.pas");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildFailureTest, AVanishedFolderStopsEveryCommandBeforeAnythingStarts) {
    const std::string folder = workDir() + "/gone";
    std::filesystem::create_directories(folder);
    const std::string source = dir.write("work/gone/first.pas", kSquareProgram);
    startIn(progDir(), source);
    std::filesystem::remove_all(folder);

    const std::string noFolder = "Не удалось перейти в папку \"" + folder + "\": No such file or directory";
    expectEachFails({
        {Command::F8, noFolder},
        {Command::Toolbar, ""},
        {Command::F5, noFolder},
        // The script command saves the text before it changes folder.
        {Command::CtrlF8, "Unable to create file \"" + source + "\": No such file or directory"},
        {Command::CtrlF5, noFolder},
    });
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(BuildFailureTest, AFolderThatCannotBeWrittenStopsAtTheFirstFileWritten) {
    const std::string folder = workDir() + "/read-only";
    std::filesystem::create_directories(folder);
    if (::geteuid() != 0 || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    // Leaves the mount first: the commands made it the current folder.
    struct Unmount {
        std::string at;
        std::string back;
        ~Unmount() {
            changeDir(back);
            ::umount2(at.c_str(), MNT_DETACH);
        }
    } unmount{folder, dir.path().string()};
    const std::string source = dir.write("work/read-only/first.pas", kSquareProgram);
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    startIn(progDir(), source);

    const std::string readOnly = "Read-only file system";
    expectEachFails({
        {Command::F8, "Unable to create file \"" + source + "\": " + readOnly},
        {Command::Toolbar, ""},
        {Command::CtrlF8, "Unable to create file \"" + source + "\": " + readOnly},
        // run.sh is written under its bare name, in the source's folder.
        {Command::CtrlF5, "Unable to create file \"run.sh\": " + readOnly},
    });
    // Running writes nothing, so it still starts.
    give(Command::F5);
    EXPECT_EQ(newStarts().size(), 1u);
    EXPECT_EQ(listing(folder), std::vector<std::string>{"first.pas"});
}

TEST_F(BuildFailureTest, NoTerminalToDetectLeavesTheScriptWrittenButNotExecutableNorStarted) {
    bin.remove("xterm");                  // mate-terminal stays, but detection never looks for it
    env.set("DESKTOP_SESSION", "gnome");  // nor for gnome-terminal, which is not there
    const std::string source = dir.write("work/first.pas", kSquareProgram);
    startIn(progDir(), source);

    const std::string noTerminal = "Could not detect X-Terminal program";
    expectEachFails({{Command::CtrlF8, noTerminal}, {Command::CtrlF5, noTerminal}});
    EXPECT_EQ(modeOf(workDir() + "/compile_run.sh"), newFileMode());
    EXPECT_EQ(modeOf(workDir() + "/run.sh"), newFileMode());
    // The direct commands name their terminal and do not detect.
    errors.clear();
    give(Command::F8);
    EXPECT_EQ(newStarts().size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildFailureTest, WithOnlyXtermEveryCommandRunsThereAndTheCompileStepsWaitForIt) {
    bin.remove("mate-terminal");
    const std::string source = dir.write("work/first.pas", kSquareProgram);
    installUpx(progDir());
    startIn(progDir(), source);
    setChecked("CheckBox1", true);
    setChecked("CheckBox2", true);
    const std::string work = canonical(workDir());

    give(Command::F8);
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "xterm", {"-e", "fpc", "first.pas"}},
                               {work, "xterm", {"-e", "strip", "first"}},
                               {work, "xterm", {"-e", progDir() + "upx", "first"}},
                           }));
    EXPECT_TRUE(std::filesystem::exists(work + "/first")) << "each step waited for the one before";
    EXPECT_EQ(upxCalls(progDir()).size(), 1u);
    give(Command::F5);
    EXPECT_EQ(newStarts(),
              (std::vector<TerminalStart>{{work, "xterm", {"-e", "/bin/sh", "-c", "exec \"$1\"", "sh", "./first"}}}));
    give(Command::CtrlF8);
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "xterm", {"-e", "chmod", "755", "compile_run.sh"}},
                               {work, "xterm", {"-e", "/bin/sh", "-c", "exec \"$1\"", "sh", work + "/compile_run.sh"}},
                           }));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildFailureTest, AMissingCompilerOrToolIsNamedWithWhereItWasLookedForAndNothingStarts) {
    const std::string source = dir.write("work/first.pas", "old\n");
    startIn(progDir(), source);
    setText({"program changed;", "begin end."});
    const std::string path = bin.path();

    // No upx beside the program (as on Debian 12, which has no upx package).
    setChecked("CheckBox2", true);
    const std::string noUpx =
        "Сборка не начата: не найдены нужные программы.\n"
        "• upx (флажок «Сжать»): нет программы «" +
        progDir() +
        "upx» (папка программы)\n"
        "В Debian 12 пакета upx нет: положите программу upx в папку программы или снимите флажок «Сжать».";
    expectEachFails({{Command::F8, noUpx}, {Command::Toolbar, noUpx}, {Command::CtrlF8, noUpx}});
    // An installed program folder links the system's upx, which is not
    // there: the message names where the administrator puts it.
    ASSERT_EQ(::symlink("../system/upx", (progDir() + "upx").c_str()), 0);
    const std::string noSystemUpx =
        "Сборка не начата: не найдены нужные программы.\n"
        "• upx (флажок «Сжать»): нет программы «" +
        progDir() +
        "upx» (папка программы)\n"
        "В Debian 12 пакета upx нет: ссылка «" +
        progDir() + "upx» ведёт на «" + dir.file("system/upx") +
        "», куда программу upx ставит администратор; или снимите флажок «Сжать».";
    expectEachFails({{Command::F8, noSystemUpx}});
    ::unlink((progDir() + "upx").c_str());
    setChecked("CheckBox2", false);

    // No fpc and no strip along PATH.
    bin.remove("fpc").remove("strip");
    setChecked("CheckBox1", true);
    const std::string noFpc =
        "Сборка не начата: не найдены нужные программы.\n"
        "• компилятор fpc: нет программы «fpc» ни в одной папке PATH (" +
        path +
        ")\n"
        "• strip (флажок «Очистить»): нет программы «strip» ни в одной папке PATH (" +
        path + ")";
    expectEachFails({{Command::F8, noFpc}, {Command::CtrlF8, noFpc}});
    EXPECT_EQ(readIfThere(source), "old\n") << "nothing is saved either";
    EXPECT_FALSE(std::filesystem::exists(workDir() + "/compile_run.sh"));
}

TEST_F(BuildFailureTest, AQuotedCompilerFolderInFpcIniIsTakenWithoutItsQuotes) {
    const std::string folder = dir.file("my fpc");
    test::ToolBin compiler(folder);
    compiler.link("fpc", systemProgram("fpc"));
    dir.write("prog dir/fpc.ini", "[System]\nfpc_path=\"" + folder + "\"\n");
    const std::string source = dir.write("work/first.pas", kSquareProgram);
    startIn(progDir(), source);
    EXPECT_EQ(S.FPC_PATH, folder);
    give(Command::F8);
    const auto starts = newStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].args.back().find("my fpc/fpc"), std::string::npos) << starts[0];
    EXPECT_TRUE(std::filesystem::exists(workDir() + "/first"));

    // The folder opened to everyone: its compiler could be anybody's, and the
    // toolbar's button, which stays quiet about other failures, says so too.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string refused = "Программа не запущена: папку \"" + folder + "\" может изменить другой пользователь";
    expectEachFails({{Command::F8, refused}, {Command::Toolbar, refused}});
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);

    // The same folder without its compiler: the message names the file looked for.
    compiler.remove("fpc");
    expectEachFails({{Command::F8,
                      "Сборка не начата: не найдены нужные программы.\n"
                      "• компилятор fpc: нет программы «" +
                          folder + "/fpc» (папка fpc_path из fpc.ini)"}});
}

}  // namespace
}  // namespace vemra::app
