// The launcher command from the real menu: the desktop entry's lines, its quoting, and never replacing a file.
#include <glib.h>
#include <sys/stat.h>

#include <sys/wait.h>

#include "MainWindowFixture.h"
#include "app/Launcher.h"
#include "support/AsNobody.h"
#include "support/RunProgram.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using test::TempDir;

// desktop-file-validate's verdict: "exit=0\n" alone when the file is valid.
// The fixed category line names "Application", which the validator only
// warns about as deprecated; that warning is left out here.
std::string validate(const std::string& path) {
    const gchar* argv[] = {"desktop-file-validate", path.c_str(), nullptr};
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = -1;
    std::string verdict = "could not run desktop-file-validate";
    if (g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &status,
                     nullptr)) {
        verdict.clear();
        const std::string said = std::string(out) + err;
        size_t from = 0;
        for (size_t nl; (nl = said.find('\n', from)) != std::string::npos; from = nl + 1) {
            const std::string line = said.substr(from, nl - from + 1);
            if (line.find("contains a deprecated value \"Application\"") == std::string::npos) verdict += line;
        }
        verdict += said.substr(from) + "exit=" + std::to_string(WEXITSTATUS(status)) + "\n";
    }
    g_free(out);
    g_free(err);
    return verdict;
}

// The program and working folder a desktop would take from the file.
struct Parsed {
    std::vector<std::string> argv;
    std::string path;
};
Parsed parse(const std::string& file) {
    GKeyFile* kf = g_key_file_new();
    Parsed out;
    if (g_key_file_load_from_file(kf, file.c_str(), G_KEY_FILE_NONE, nullptr)) {
        gchar* exec = g_key_file_get_string(kf, "Desktop Entry", "Exec", nullptr);
        gchar* path = g_key_file_get_string(kf, "Desktop Entry", "Path", nullptr);
        gchar** argv = nullptr;
        // The same unquoting desktops apply; "%%" stands for one "%".
        std::string command = exec ? exec : "";
        for (size_t at = 0; (at = command.find("%%", at)) != std::string::npos; ++at) command.erase(at, 1);
        if (g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr)) {
            for (gchar** a = argv; *a; ++a) out.argv.emplace_back(*a);
            g_strfreev(argv);
        }
        out.path = path ? path : "";
        g_free(exec);
        g_free(path);
    }
    g_key_file_free(kf);
    return out;
}

TEST_F(MainWindowTest, TheLauncherIsWrittenOnceBesideTheProgramAndTheProgramsFolderIsMadeCurrent) {
    const std::string prog = dir.file("opt/edu") + "/";
    startIn(prog);
    changeDir(workDir());
    activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
    const std::string file = prog + "Vemra_lin.desktop";
    EXPECT_EQ(TempDir::read(file),
              "[Desktop Entry]\nName=Vemra_lin\nName[ru]=Vemra_lin\nType=Application\nNoDisplay=false\n"
              "Exec=" +
                  prog + "Vemra_lin\nIcon=" + prog + "vemra.png\nIcon[ru]=" + prog +
                  "vemra.png\n"
                  "Hidden=false\nPath=" +
                  prog +
                  "\nTerminal=false\nStartupNotify=false\n"
                  "Categories=Application;Development\n");
    EXPECT_EQ(currentDir(), std::filesystem::canonical(prog).string());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u) << "not made executable";
    EXPECT_EQ(validate(file), "exit=0\n");

    // A second time, and over an empty file of that name: nothing is touched.
    dir.write("opt/edu/Vemra_lin.desktop", "");
    changeDir(workDir());
    activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
    EXPECT_EQ(TempDir::read(file), "");
    EXPECT_EQ(currentDir(), std::filesystem::canonical(workDir()).string()) << "stopped before changing folder";
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, FoldersWithReservedCharactersGiveAValidLauncherThatStartsTheProgram) {
    const char* folders[] = {
        "with blanks/", "it's \"quoted\"/", "cost $HOME `x`/", "back\\slash; & more/", "100% (sure)?#/", "тест ~ ok/",
    };
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const std::string prog = dir.file(name);
        closeWindows();
        startIn(prog);
        activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
        const std::string file = prog + "Vemra_lin.desktop";
        EXPECT_EQ(validate(file), "exit=0\n");
        const Parsed p = parse(file);
        if (std::string(name).find('%') == std::string::npos) EXPECT_EQ(p.argv, std::vector<std::string>{prog + "Vemra_lin"});
        else EXPECT_EQ(p.argv, (std::vector<std::string>{"env", prog + "Vemra_lin"}));
        EXPECT_EQ(p.path, prog);

        // GLib's own loader takes the file and starts the program in its folder.
        dir.write(std::string(name) + "Vemra_lin", "#!/bin/sh\ntouch started\n");
        std::filesystem::permissions(prog + "Vemra_lin", std::filesystem::perms(0755));
        const auto launched = runProgram({"gio", "launch", file});
        EXPECT_EQ(launched.status, 0) << launched.err;
        EXPECT_TRUE(pumpUntil([&] { return std::filesystem::exists(prog + "started"); }, 10000));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainWindowTest, AProgramFolderWhoseNameIsNotUtf8IsRefusedAndNothingIsWritten) {
    const std::string prog = dir.file("lab \xC0\xFF") + "/";
    startIn(prog);
    activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("Ярлык не создан: имя папки программы «"), 0u) << errors[0];
    EXPECT_TRUE(g_utf8_validate(errors[0].c_str(), -1, nullptr)) << "the message itself is UTF-8";
    EXPECT_FALSE(std::filesystem::exists(prog + "Vemra_lin.desktop"));
    // Nothing stands in the way of a later try once the folder is renamed.
    errors.clear();
    activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
    EXPECT_EQ(errors.size(), 1u) << "refused again, not silently";
}

TEST_F(MainWindowTest, ALauncherThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    // A link of that name pointing nowhere is never written through.
    const std::string prog = dir.file("links") + "/";
    startIn(prog);
    std::filesystem::create_symlink(dir.file("elsewhere.desktop"), prog + "Vemra_lin.desktop");
    activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.desktop")));
    EXPECT_TRUE(errors.empty());

    // A folder gone: the error report, nothing written.
    std::filesystem::remove_all(prog);
    activateMenu(form().MainMenu1(), {"Сервис", "Создать ярлык для запуска"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(prog.substr(0, prog.size() - 1)), std::string::npos) << errors[0];
}

// The launcher routine of the menu entry, run as "nobody" in a forked child:
// a program folder the user may not write (root's, as installed) gets no file;
// the user's own launcher goes to the user's data folder and starts the
// program where it is, and where even that folder cannot be made the error
// names it and nothing is written.
TEST(LauncherFile, AProgramFolderOfAnotherUserGetsNoFileTheUsersDataFolderGetsTheLauncher) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    std::filesystem::create_directories(dir.file("prog"));
    std::filesystem::create_directories(dir.file("home"));
    ::chown(dir.file("home").c_str(), test::nobodyUid(), test::nobodyGid());
    Session S;
    S.ST_P = "/";
    S.PR_PATH = dir.file("prog/Vemra_lin");
    S.DIRPRO = dir.file("prog") + "/";
    const std::string saved = currentDir();
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", dir.file("home/data"));
    EXPECT_EQ(test::asNobody([&] { createLauncher(S); }), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("prog/Vemra_lin.desktop")));
    const std::string own = TempDir::read(dir.file("home/data/vemra/Vemra_lin.desktop"));
    EXPECT_NE(own.find("\nExec=" + dir.file("prog/Vemra_lin") + "\n"), std::string::npos) << own;
    EXPECT_EQ(currentDir(), saved) << "the child's folder change stays in the child";

    env.set("XDG_DATA_HOME", dir.file("prog/data"));
    const std::string failure = test::asNobody([&] { createLauncher(S); });
    EXPECT_NE(failure.find(dir.file("prog/data")), std::string::npos) << failure;
    EXPECT_FALSE(std::filesystem::exists(dir.file("prog/data")));
}

}  // namespace
}  // namespace vemra::app
