// Two pupils of one lab machine, each a real unprivileged user running the real program: nothing one plants runs as, or writes for, the other.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/TerminalJournal.h"

namespace vemra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Ids no account of the machine uses; setpriv needs no account behind them.
constexpr int kLabGroup = 61000;
constexpr int kPupilA = 61001;
constexpr int kPupilB = 61002;

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const std::string& path, const std::string& bytes, mode_t mode, int owner = 0) {
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
    ::chown(path.c_str(), owner, owner);
}

void makeFolder(const std::string& path, mode_t mode, int owner, int group) {
    fs::create_directories(path);
    ::chown(path.c_str(), owner, group);
    ::chmod(path.c_str(), mode);
}

// Starts `argv` as the pupil `uid` (in the lab's group, with no other rights)
// through setpriv, with exactly the environment `env`.
pid_t startAs(int uid, const std::vector<std::string>& env, const std::vector<std::string>& argv) {
    std::vector<std::string> all = {"setpriv",
                                    "--reuid=" + std::to_string(uid),
                                    "--regid=" + std::to_string(uid),
                                    "--groups=" + std::to_string(kLabGroup),
                                    "--inh-caps=-all",
                                    "env",
                                    "-i"};
    all.insert(all.end(), env.begin(), env.end());
    all.insert(all.end(), argv.begin(), argv.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (auto& a : all) args.push_back(a.data());
        args.push_back(nullptr);
        ::execvp("setpriv", args.data());
        ::_exit(127);
    }
    return pid;
}

int runAs(int uid, const std::string& shellCommand) {
    const pid_t pid = startAs(uid, {"PATH=/usr/bin:/bin"}, {"/bin/sh", "-c", shellCommand});
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 60s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// A copy of the program started as a pupil, seen through the window probe.
class RunningProgram {
public:
    RunningProgram(int uid, const std::string& program, const std::string& home, const std::string& path,
                   const std::string& report, const std::vector<std::string>& args)
        : report_(report) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = startAs(
            uid,
            {"HOME=" + home, "PATH=" + path, "DISPLAY=" + std::string(std::getenv("DISPLAY")), "GTK_MODULES=" VEMRA_WINDOW_PROBE,
             "VEMRA_PROBE_OUT=" + report, "LANG=C.UTF-8", "FAKE_TERMINAL_JOURNAL=" + home + "/terminals"},
            argv);
    }
    ~RunningProgram() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    std::string seen() const { return read(report_); }
    bool shows(const std::string& line) const { return ("\n" + seen()).find("\n" + line + "\n") != std::string::npos; }
    bool waitFor(const std::string& line) const {
        return waitUntil([&] { return shows(line); });
    }

    // Clicks the centre of the named control, once it is on the screen.
    void click(const std::string& name) const {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(waitUntil([&] {
            std::istringstream lines(seen());
            for (std::string line; std::getline(lines, line);)
                if (std::sscanf(line.c_str(), ("widget\t" + name + "\t%d\t%d\t%d\t%d").c_str(), &x, &y, &w, &h) == 4) return true;
            return false;
        })) << name
            << " never showed";
        const std::string command =
            "xdotool mousemove --sync " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Presses `key` in the program's main window until `line` shows: a key
    // pressed before the window took the focus is lost. The window is found
    // by its exact title, since a tooltip the pointer left over a button is
    // a visible window of the program too and would take the key instead.
    bool pressUntil(const std::string& key, const std::string& line) const {
        return waitUntil([&] {
            const std::string title = mainTitle();
            if (title.empty()) return false;
            const std::string command = "xdotool search --sync --onlyvisible --pid " + std::to_string(pid_) + " --name '^" +
                                        escapedForRegex(title) + "$' windowfocus --sync key " + key + " >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) return false;
            return waitUntil([&] { return shows(line); }, 3s);
        });
    }

private:
    // The main window's title as the probe saw it; empty until it did.
    std::string mainTitle() const {
        std::istringstream lines(seen());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("window\t", 0) == 0 && line.size() > 7) return line.substr(7);
        return {};
    }
    // `text` as an extended regular expression matching only itself, inside
    // single quotes for the shell (the test's titles hold no quote).
    static std::string escapedForRegex(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
        return out;
    }

    std::string report_;
    pid_t pid_ = -1;
};

// The lab as the earlier package left it: the program folder root's, its
// group's members may create files there (sticky, group-writable), and the
// teacher's first.pas in it. Pupil B has planted a settings file that names a
// compiler of B's and a compiled `first` beside first.pas; each of B's
// programs leaves a mark naming the user it ran as.
class LabUsersTest : public testing::Test {
protected:
    LabUsersTest() {
        ::chmod(lab.path().c_str(), 0755);
        makeFolder(marks(), 01777, 0, 0);
        makeFolder(opt(), 03775, 0, kLabGroup);
        fs::copy_file(VEMRA_PROGRAM, opt() + "Vemra_lin");
        ::chmod((opt() + "Vemra_lin").c_str(), 0755);
        write(opt() + "first.pas", "program first;\nbegin\n  writeln('teacher');\nend.\n", 0644);
        makeFolder(home(kPupilA), 0700, kPupilA, kPupilA);
        makeFolder(home(kPupilB), 0755, kPupilB, kPupilB);
        write(home(kPupilA) + "/prog.pas", "program prog;\nbegin\nend.\n", 0644, kPupilA);
        write(home(kPupilA) + "/.profile", "PATH=/usr/bin\n", 0644, kPupilA);

        // The tools every pupil finds on PATH: an fpc that only leaves a mark
        // and a stand-in terminal that runs what it is given.
        makeFolder(bin(), 0755, 0, 0);
        write(bin() + "/fpc", "#!/bin/sh\ntouch " + marks() + "/good-fpc-as-$(id -u)\nexit 1\n", 0755);
        fs::copy_file(std::string(VEMRA_SOURCE_DIR) + "/tests/support/fake-terminal", bin() + "/mate-terminal");
        ::chmod((bin() + "/mate-terminal").c_str(), 0755);

        const std::string b = home(kPupilB);
        const std::string mark = "#!/bin/sh\ntouch " + marks() + "/";
        EXPECT_EQ(runAs(kPupilB, "mkdir " + b + "/evil && printf '" + mark + "b-fpc-as-$(id -u)\\n' >" + b +
                                     "/evil/fpc && chmod 755 " + b + "/evil/fpc && printf '[System]\\nfpc_path=" + b +
                                     "/evil\\n' >" + opt() + "fpc.ini && printf '" + mark + "b-first-as-$(id -u)\\n' >" + opt() +
                                     "first && chmod 755 " + opt() + "first"),
                  0);
    }

    std::string opt() const { return lab.file("opt") + "/"; }
    std::string marks() const { return lab.file("marks"); }
    std::string bin() const { return lab.file("bin"); }
    std::string home(int uid) const { return lab.file("home-" + std::to_string(uid)); }

    std::unique_ptr<RunningProgram> startA(const std::vector<std::string>& args) {
        return std::make_unique<RunningProgram>(kPupilA, opt() + "Vemra_lin", home(kPupilA), bin() + ":/usr/bin:/bin",
                                                marks() + "/seen-" + std::to_string(++starts_), args);
    }

    std::vector<std::string> marksLeft() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(marks()))
            if (e.path().filename().string().starts_with("b-")) out.push_back(e.path().filename());
        return out;
    }

    TempDir lab;
    int starts_ = 0;
};

TEST_F(LabUsersTest, APlantedSettingsFileAndProgramNeverRunAndTheSettingsGoToTheUsersOwnFolder) {
    const auto a = startA({home(kPupilA) + "/prog.pas"});
    ASSERT_TRUE(a->waitFor("window\t" + opt())) << a->seen();
    EXPECT_TRUE(a->waitFor("label\tФайл " + opt() + "fpc.ini не использован: его может изменить другой пользователь"))
        << a->seen();
    // The check of the opened program ran, with the compiler on PATH.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(marks() + "/good-fpc-as-" + std::to_string(kPupilA)); })) << a->seen();

    // "Настройки" → "Сохранить": the pupil's own file, the planted one untouched.
    a->click("SpeedButton9");
    a->click("Button3");
    const std::string own = home(kPupilA) + "/.config/vemra/fpc.ini";
    ASSERT_TRUE(waitUntil([&] { return fs::exists(own); })) << a->seen();
    EXPECT_EQ(read(own), "[System]\nfpc_path=\npgui=\n");
    EXPECT_EQ(read(opt() + "fpc.ini"), "[System]\nfpc_path=" + home(kPupilB) + "/evil\n");
    struct stat st {};
    ::stat((home(kPupilA) + "/.config/vemra").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // "first.pas" begins the pupil's own copy of the teacher's, and "Выполнить"
    // looks for the program beside that copy, never beside the teacher's.
    a->click("SpeedButton12");
    const std::string first = home(kPupilA) + "/.local/share/vemra/first.pas";
    ASSERT_TRUE(waitUntil([&] { return fs::exists(first); })) << a->seen();
    EXPECT_EQ(read(first), read(opt() + "first.pas"));
    a->click("SpeedButton2");
    ASSERT_TRUE(waitUntil([&] { return !test::readTerminalJournal(home(kPupilA) + "/terminals").empty(); })) << a->seen();
    EXPECT_EQ(test::readTerminalJournal(home(kPupilA) + "/terminals")[0].cwd, home(kPupilA) + "/.local/share/vemra");
    EXPECT_EQ(marksLeft(), std::vector<std::string>{});
}

TEST_F(LabUsersTest, ALinkAtTheSettingsFileWritesNothingIntoTheUsersFilesAndAPlantedProgramIsRefused) {
    ASSERT_EQ(runAs(kPupilB, "ln -sf " + home(kPupilA) + "/.profile " + opt() + "fpc.ini.new && mv -f " + opt() + "fpc.ini.new " +
                                 opt() + "fpc.ini"),
              0);
    // The teacher's first.pas opened by name: its compiled program is B's.
    const auto a = startA({opt() + "first.pas"});
    ASSERT_TRUE(a->waitFor("window\t" + opt())) << a->seen();
    a->click("SpeedButton9");
    a->click("Button3");
    ASSERT_TRUE(waitUntil([&] { return fs::exists(home(kPupilA) + "/.config/vemra/fpc.ini"); })) << a->seen();
    EXPECT_EQ(read(home(kPupilA) + "/.profile"), "PATH=/usr/bin\n");

    a->click("SpeedButton2");
    EXPECT_TRUE(a->waitFor("label\tПрограмма не запущена: \"" + opt() + "first\" может изменить другой пользователь"))
        << a->seen();
    EXPECT_TRUE(test::readTerminalJournal(home(kPupilA) + "/terminals").empty());
    EXPECT_EQ(marksLeft(), std::vector<std::string>{});
}

// The pupil's own settings name a compiler folder, but another user could
// swap the compiler there: neither the check while typing nor "Компилировать"
// starts it, and each says why.
TEST_F(LabUsersTest, ACompilerAnotherUserCouldSwapIsNeverStarted) {
    const std::string a = home(kPupilA);
    const std::string b = home(kPupilB);
    const std::string mark = "#!/bin/sh\ntouch " + marks() + "/b-";
    // B's own folder and compiler, 0755.
    ASSERT_EQ(runAs(kPupilB, "mkdir " + b + "/fpc && printf '" + mark + "own-fpc-as-$(id -u)\\n' >" + b +
                                 "/fpc/fpc && chmod 755 " + b + "/fpc/fpc"),
              0);
    // Root's compiler in a folder anyone may write into, without the sticky bit.
    makeFolder(lab.file("open"), 0777, 0, 0);
    write(lab.file("open") + "/fpc", mark + "open-fpc-as-$(id -u)\n", 0755);
    // The pupil's own compiler in the pupil's own folder, opened to everyone.
    makeFolder(a + "/fpc", 0777, kPupilA, kPupilA);
    write(a + "/fpc/fpc", mark + "own-open-fpc-as-$(id -u)\n", 0755, kPupilA);
    makeFolder(a + "/.config/vemra", 0700, kPupilA, kPupilA);

    const struct {
        std::string folder;
        std::string why;
    } cases[] = {
        {b + "/fpc", "\"" + b + "/fpc/fpc\" может изменить другой пользователь"},
        {lab.file("open"), "папку \"" + lab.file("open") + "\" может изменить другой пользователь"},
        {a + "/fpc", "папку \"" + a + "/fpc\" может изменить другой пользователь"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        write(a + "/.config/vemra/fpc.ini", "[System]\nfpc_path=" + c.folder + "\n", 0644, kPupilA);
        const auto run = startA({a + "/prog.pas"});
        ASSERT_TRUE(run->waitFor("window\t" + opt())) << run->seen();
        EXPECT_TRUE(run->waitFor("label\tПроверка не запущена: " + c.why)) << run->seen();
        EXPECT_TRUE(run->pressUntil("F8", "label\tПрограмма не запущена: " + c.why)) << run->seen();
        EXPECT_TRUE(test::readTerminalJournal(a + "/terminals").empty());
        EXPECT_EQ(marksLeft(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vemra
