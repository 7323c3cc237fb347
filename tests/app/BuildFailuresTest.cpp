// When compiling or running cannot go ahead, and the message each such failure shows.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeTerminalTest.h"
#include "support/StdinFeed.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// The five ways into the build commands, as the pupil reaches them.
enum class Command { F8, Toolbar, F5, CtrlF8, CtrlF5 };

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
        }
        EXPECT_TRUE(waitForEnd(form().ProcessUTF8_1));
    }

    // Gives each command in turn and expects its report (empty: none) and no terminal started.
    void expectEachFails(const std::vector<std::pair<Command, std::string>>& cases) {
        for (const auto& [command, message] : cases) {
            SCOPED_TRACE(static_cast<int>(command));
            errors.clear();
            give(command);
            if (message.empty())
                EXPECT_EQ(errors, std::vector<std::string>{});
            else
                EXPECT_EQ(errors, std::vector<std::string>{message});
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

TEST_F(BuildFailureTest, WithoutAFileNameCompilingFailsAtTheSaveAndRunningStartsDotSlash) {
    // Without a file to open, start-up leaves the current folder alone.
    changeDir(workDir());
    startIn(progDir());
    const std::string here = canonical(workDir());
    ASSERT_EQ(currentDir(), here);

    // An empty editor: the scripts do nothing at all, not even complain about the missing name.
    expectEachFails({{Command::CtrlF8, ""}, {Command::CtrlF5, ""}});
    EXPECT_FALSE(std::filesystem::exists(here + "/run.sh"));

    setText({"program x;", "begin end."});
    const std::string noName = "Unable to create file \"\": No such file or directory";
    expectEachFails({{Command::F8, noName}, {Command::Toolbar, ""}, {Command::CtrlF8, noName}});
    EXPECT_FALSE(std::filesystem::exists(here + "/compile_run.sh"));

    // Running has nothing to save: the run command of an empty output name.
    give(Command::F5);
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{{here, "mate-terminal", {"-e", "./"}}}));
    EXPECT_EQ(form().StatusBar1().simpleText(), "./");
    // run.sh goes into whatever folder is current, and runs.
    give(Command::CtrlF5);
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {here, "xterm", {"-e", "chmod", "755", "run.sh"}},
                               {here, "mate-terminal", {"-e", here + "/run.sh"}},
                           }));
    EXPECT_NE(readIfThere(here + "/run.sh").find("\n'./'\n"), std::string::npos);
    EXPECT_EQ(errors, std::vector<std::string>{noName}) << "only from the earlier compile";
}

TEST_F(BuildFailureTest, AVanishedFolderStopsEveryCommandBeforeAnythingStarts) {
    const std::string folder = workDir() + "/gone";
    std::filesystem::create_directories(folder);
    const std::string source = dir.write("work/gone/first.pas", kSquareProgram);
    startIn(progDir(), source);
    std::filesystem::remove_all(folder);

    const std::string noFolder = "Unable to change directory to \"" + folder + "\": No such file or directory";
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
    bin.remove("xterm");  // mate-terminal stays, but detection never looks for it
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

TEST_F(BuildFailureTest, WithoutMateTerminalNothingStartsButTheScriptsAreMadeExecutable) {
    bin.remove("mate-terminal");
    const std::string source = dir.write("work/first.pas", "old\n");
    installUpx(progDir());
    startIn(progDir(), source);
    setText({"program changed;", "begin end."});
    setChecked("CheckBox1", true);
    setChecked("CheckBox2", true);

    const std::string notFound = "Executable not found: \"mate-terminal\"";
    expectEachFails({{Command::F8, notFound}, {Command::Toolbar, ""}, {Command::F5, notFound}});
    EXPECT_EQ(readIfThere(source), "program changed;\nbegin end.\n") << "the save comes before the compile";
    EXPECT_EQ(upxCalls(progDir()), std::vector<TerminalStart>{}) << "no step after the failed compile";
    EXPECT_FALSE(std::filesystem::exists(workDir() + "/first"));

    const std::string work = canonical(workDir());
    for (const char* script : {"compile_run.sh", "run.sh"}) {
        SCOPED_TRACE(script);
        errors.clear();
        give(std::string(script) == "run.sh" ? Command::CtrlF5 : Command::CtrlF8);
        EXPECT_EQ(errors, std::vector<std::string>{notFound});
        EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{{work, "xterm", {"-e", "chmod", "755", script}}}));
        EXPECT_EQ(modeOf(work + "/" + script), 0755u);
    }
}

}  // namespace
}  // namespace vemra::app
