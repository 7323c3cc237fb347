// The program itself, ended in every way a lab sees: the typed text is found in the recovery folder afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <thread>

#include "MainWindowFixture.h"
#include "app/EndingSignals.h"
#include "support/GuiHarness.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"
#include "support/SessionBus.h"
#include "support/TempDir.h"
#include "support/TerminalWindow.h"
#include "system/ValidUtf8.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using namespace vemra::test;
using Clock = std::chrono::steady_clock;

std::vector<fs::path> filesIn(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    return out;
}

// Waits up to a bound far beyond any real delay (this measures no speed).
bool eventually(const std::function<bool()>& condition, int seconds = 60) {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (!condition() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return condition();
}

// Vemra_lin started on a saved program, with its data folder in the test's
// own, and its window found for typing.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& display = {}, const std::string& text = "program a;\nbegin\nend.\n",
                            const std::string& tmp = {}, bool accessibility = false) {
        file_ = dir_.write("a.pas", text);
        env_.set("XDG_DATA_HOME", dir_.file("data"));
        env_.set("XDG_RUNTIME_DIR", dir_.file("run"));
        if (!tmp.empty()) env_.set("TMPDIR", tmp);
        if (accessibility) {
            // As on a desktop with a screen reader or an on-screen keyboard.
            env_.set("GTK_MODULES", "gail:atk-bridge");
            env_.unset("NO_AT_BRIDGE");
        } else {
            env_.set("NO_AT_BRIDGE", "1");
        }
        if (!display.empty()) env_.set("DISPLAY", display);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(VEMRA_PROGRAM, VEMRA_PROGRAM, file_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        window_ = TerminalWindow::ofProcess(pid_, 60000);
        EXPECT_TRUE(window_) << "no window";
    }
    ~RunningProgram() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void type(const std::string& text) { window_.type(text); }
    void key(const std::string& name) { runProgram({"xdotool", "key", "--window", std::to_string(window_.id()), name}); }
    pid_t pid() const { return pid_; }
    std::string folderOfFile() const { return dir_.path().string(); }
    void signal(int sig) { ::kill(pid_, sig); }
    // How the program ended (waits for it).
    int status() {
        int status = 0;
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        reaped_ = true;
        return status;
    }
    std::string folder() const { return dir_.file("data/vemra/recovered"); }
    std::vector<fs::path> copies() const { return filesIn(folder()); }
    // The one copy's text, once there is exactly one holding `text`.
    bool holdsCopy(const std::string& text) const {
        const auto c = copies();
        return c.size() == 1 && TempDir::read(c[0]) == text;
    }

private:
    TempDir dir_;
    ScopedEnvironment env_;
    std::string file_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    TerminalWindow window_;
};

constexpr const char* kTyped = "xyzprogram a;\nbegin\nend.\n";

// The running copy stands a moment after typing pauses, without any ending.
TEST(Crash, SigkillAfterAPauseInTypingFindsTheText) {
    RunningProgram program;
    program.type("xyz");
    const auto typed = Clock::now();
    std::this_thread::sleep_until(typed + std::chrono::seconds(3));
    // On a loaded machine the pause's timer may come late: wait for the copy
    // rather than fail, then kill.
    EXPECT_TRUE(eventually([&] { return program.holdsCopy(kTyped); }));
    program.signal(SIGKILL);
    const int status = program.status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(program.holdsCopy(kTyped));
    for (const auto& c : program.copies())
        EXPECT_EQ(fs::status(c).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A crash writes the text from its handler and dies of the same signal. The
// running copy is removed first, so only the handler can bring it back.
TEST(Crash, DeadlySignalsWriteTheTextAndEndTheProgramWithThemselves) {
    for (const int sig : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(sig);
        RunningProgram program;
        program.type("xyz");
        ASSERT_TRUE(eventually([&] { return program.holdsCopy(kTyped); }));
        const auto copy = program.copies().at(0);
        fs::remove(copy);
        program.signal(sig);
        const int status = program.status();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(program.holdsCopy(kTyped));
        EXPECT_EQ(program.copies().at(0), copy);  // one file per document: the same name
    }
}

// Ctrl+C and Ctrl+\ in the terminal the program was started from end it as
// a logout does: a copy, then an ordinary end.
TEST(Crash, InterruptAndQuitFromTheTerminalEndItWithACopy) {
    for (const int sig : {SIGINT, SIGQUIT}) {
        SCOPED_TRACE(sig);
        RunningProgram program;
        program.type("xyz");
        ASSERT_TRUE(eventually([&] { return program.holdsCopy(kTyped); }));
        fs::remove(program.copies().at(0));
        program.signal(sig);
        const int status = program.status();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(program.holdsCopy(kTyped));
    }
}

// The children of process `parent` whose command starts with `command`.
std::vector<pid_t> childrenRunning(pid_t parent, const std::string& command) {
    std::vector<pid_t> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(e.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        const auto open = line.find('(');
        if (close == std::string::npos || open == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && line.substr(open + 1, close - open - 1).starts_with(command)) out.push_back(std::stoi(name));
    }
    return out;
}

bool runs(pid_t pid) { return ::kill(pid, 0) == 0 && fs::exists("/proc/" + std::to_string(pid)); }

// fpc blocked on a named pipe the pupil's text includes: killing the editor
// must take the compiler with it, and the scratch folder it leaves (it had
// no chance to remove it) goes at the next start.
TEST(Crash, AKilledEditorLeavesNoCompilerAndItsScratchFolderGoesNextTime) {
    TempDir tmp;
    const std::string scratchRoot = tmp.file("scratch");
    fs::create_directories(scratchRoot);
    const std::string text = "program a;\n{$I pipe.inc}\nbegin\nend.\n";
    std::vector<fs::path> left;
    {
        RunningProgram program({}, text, scratchRoot);
        ASSERT_EQ(::mkfifo((program.folderOfFile() + "/pipe.inc").c_str(), 0600), 0);
        program.type(" ");  // a change the text is still a program after
        std::vector<pid_t> compilers;
        ASSERT_TRUE(eventually([&] {
            compilers = childrenRunning(program.pid(), "ppc");
            return !compilers.empty();
        })) << "no compiler started";
        program.signal(SIGKILL);
        program.status();
        for (const pid_t c : compilers) EXPECT_TRUE(eventually([&] { return !runs(c); })) << "compiler " << c << " lives on";
        left = filesIn(scratchRoot);
        EXPECT_EQ(left.size(), 1u);
    }
    // A text that is no program, so this run never checks: its start-up sweeps.
    RunningProgram again({}, "Задание 2: сложить два числа.\n", scratchRoot);
    EXPECT_TRUE(eventually([&] {
        for (const auto& l : left)
            if (fs::exists(l)) return false;
        return true;
    }));
}

// The commonest slip of a pupil, a name typed with the Russian layout on,
// with the accessibility bridge running: the check's message reaches the
// status bar and its tooltip, an accessibility client reads every text of
// the window, and the program lives on. (The bridge aborts a program that
// hands it a string that is not UTF-8.)
TEST(Accessibility, ACyrillicNameIsReadOverAtSpiWithoutAnAbort) {
    SessionBus bus;
    ASSERT_TRUE(bus.running());
    RunningProgram program({}, "program a;\nbegin\nend.\n", {}, true);
    program.key("Down");
    program.type("сумма := 1;");
    const std::string script = std::string(VEMRA_SOURCE_DIR) + "/tests/support/atspi-texts";
    ProgramResult read;
    const bool found = eventually([&] {
        read = runProgram({"python3", script, std::to_string(program.pid())});
        return read.out.find("Запрещенный символ \"с\"") != std::string::npos;
    });
    EXPECT_TRUE(found) << read.out << read.err;
    EXPECT_NE(read.out.find("русские буквы нельзя использовать в именах, проверьте раскладку клавиатуры"), std::string::npos);
    EXPECT_TRUE(isValidUtf8(read.out));
    EXPECT_EQ(read.out.find(std::string(kReplacementCharacter)), std::string::npos) << read.out;
    EXPECT_TRUE(runs(program.pid()));
}

// An X server of the test's own, so that it can be taken away (a logout, a
// crash of the server) without touching the display other tests share.
// Two servers starting at once can both take a display number a killed
// server left locked, and the loser then names a display nobody answers
// on: a server is kept only once its socket takes a connection.
class PrivateDisplay {
public:
    PrivateDisplay() {
        for (int attempt = 0; attempt < 5 && name_.empty(); ++attempt) {
            start();
            if (!name_.empty() && !(answers() && ::waitpid(pid_, nullptr, WNOHANG) == 0)) {
                kill();
                name_.clear();
            }
        }
    }
    ~PrivateDisplay() { kill(); }
    const std::string& name() const { return name_; }
    // Ends the server as a logout does; it removes its lock and socket, so
    // no later server inherits a stale number.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    void start() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char c = 0;
        std::string number;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }

    // True when the server's own socket takes a connection.
    bool answers() const {
        const std::string path = "/tmp/.X11-unix/X" + name_.substr(1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) return false;
        std::copy(path.begin(), path.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    pid_t pid_ = -1;
    std::string name_;
};

// The display goes away (logout, a crash of the X server): GTK ends the
// program at once, and the text is written on the way out.
TEST(Crash, TheDisplayGoingAwayWritesTheText) {
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    RunningProgram program(display.name());
    program.type("xyz");
    ASSERT_TRUE(eventually([&] { return program.holdsCopy(kTyped); }));
    fs::remove(program.copies().at(0));
    display.kill();
    const int status = program.status();
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_TRUE(program.holdsCopy(kTyped));
}

// Run only as the child of the test below: the program's window with its
// ending signals as main() sets them up, and SIGTERM coming while the
// settings dialog runs its own loop.
TEST_F(MainWindowTest, DISABLED_EndingWhileTheSettingsDialogIsOpen) {
    ::setenv("XDG_DATA_HOME", std::getenv("VEMRA_ENDING_DATA"), 1);
    start(std::getenv("VEMRA_ENDING_FILE"));
    typeText(editorArea(), "xyz");
    EndingSignals endings([this] {
        form().keepDroppedText();
        form().recovery().flush();
        form().liveCheck().stopNow();
    });
    g_timeout_add(
        300,
        [](gpointer) -> gboolean {
            ::kill(::getpid(), SIGTERM);
            return G_SOURCE_REMOVE;
        },
        nullptr);
    clickButton(form().widget("SpeedButton9"));  // "Настройки": modal until answered
    ::_exit(3);                                  // the dialog was closed some other way
}

// A logout does not wait for a dialog to be answered.
TEST(Ending, SigtermWithTheSettingsDialogOpenEndsAtOnceAfterTheCopy) {
    TempDir dir;
    ScopedEnvironment env;
    env.set("VEMRA_ENDING_FILE", dir.write("a.pas", "program a;\nbegin\nend.\n"));
    env.set("VEMRA_ENDING_DATA", dir.file("data"));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl("/proc/self/exe", "app_tests", "--gtest_also_run_disabled_tests",
                "--gtest_filter=MainWindowTest.DISABLED_EndingWhileTheSettingsDialogIsOpen", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    bool ended = false;
    eventually([&] { return ended = ended || ::waitpid(pid, &status, WNOHANG) == pid; }, 120);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "still waiting for the dialog";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto copies = filesIn(dir.file("data/vemra/recovered"));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TempDir::read(copies[0]), kTyped);
}

}  // namespace
}  // namespace vemra::app
