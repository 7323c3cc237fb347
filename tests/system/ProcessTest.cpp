// Starting command lines in terminal windows, with a stand-in terminal that records how it was started.
#include "system/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/HostileNames.h"
#include "support/TempDir.h"
#include "system/CommandLine.h"
#include "system/Error.h"
#include "system/PathSearch.h"
#include "system/Paths.h"
#include "system/UniqueFd.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;
using test::HostileNames;
using test::TempDir;

// By absolute path: the tests change the current directory.
std::string fakeTerminalSource() { return std::string(VEMRA_SOURCE_DIR) + "/tests/support/fake-terminal"; }

// Records the name it was started under and its arguments, NUL-terminated,
// into the file named by RECORD_FILE. (Only the name: a launcher may have
// turned "./x" into an absolute path.)
const char* const recorderScript = "#!/bin/sh\nprintf '%s\\0' \"${0##*/}\" \"$@\" >\"$RECORD_FILE\"\n";

// Splits at NUL bytes, so fields may hold blanks, quotes and line breaks. "upx\0my prog\0" gives
// {"upx", "my prog"}; empty fields are kept, and bytes after the last NUL are dropped.
Words records(const std::string& file) {
    const std::string bytes = TempDir::read(file);
    Words fields;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    return fields;
}

void install(const TempDir& dir, const std::string& name, const std::string& content, fs::perms perms) {
    dir.write(name, content);
    // Replaces the mode outright, so the result does not depend on the umask under which the file
    // was written.
    fs::permissions(dir.file(name), perms);
}

void setEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// Our own children, as (pid, state) pairs read from /proc.
std::vector<std::pair<int, char>> childrenOfThisProcess() {
    std::vector<std::pair<int, char>> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit names in /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;  // ended meanwhile
        // The program name stands in parentheses and may itself hold blanks or a ")", so the
        // fields are counted from the last one. "42 (a) b) S 7" leaves " S 7": state S, parent 7.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid()) children.emplace_back(std::stoi(name), state);
    }
    return children;
}

// Waits, up to a generous bound, for a condition that the children make true.
template <class Condition>
bool eventually(Condition condition) {
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before the time, so one that already holds succeeds without
    // sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Stand-in terminals under their real names on PATH, a scratch work directory
// as the current directory, and a detector of the test's own.
class ProcessTest : public testing::Test {
protected:
    ProcessTest() {
        const std::string fake = TempDir::read(fakeTerminalSource());
        for (const char* name :
             {"xterm", "x-terminal-emulator", "konsole", "rxvt", "mate-terminal", "gnome-terminal", "xfce4-terminal"})
            install(bin_, name, fake, fs::perms::owner_all);
        install(bin_, "recorder", recorderScript, fs::perms::owner_all);
        setEnv("PATH", bin_.path().string() + ":/usr/bin:/bin");
        setEnv("FAKE_TERMINAL_LOG", log_);
        setEnv("RECORD_FILE", record_);
        changeDir(work_.path().string());
    }
    ~ProcessTest() override {
        changeDir(savedDir_);
        setEnv("PATH", savedPath_);
        ::unsetenv("FAKE_TERMINAL_LOG");
        ::unsetenv("RECORD_FILE");
    }

    // Starts the command line, waits, and returns the terminal's name and arguments.
    Words started(Process& process, const std::string& commandLine, Process::Start start = Process::Start::Detached) {
        std::error_code ignored;
        fs::remove(log_, ignored);
        process.setCommandLine(commandLine);
        process.execute(start);
        process.waitOnExit();
        Words logged = records(log_);
        EXPECT_FALSE(logged.empty());
        if (logged.empty()) return logged;
        EXPECT_EQ(logged.front(), work_.path().string()) << "the terminal did not start in the current directory";
        logged.erase(logged.begin());
        return logged;
    }

    Words recorded(const std::string& terminal, const std::string& commandLine) {
        std::error_code ignored;
        // Without this, the record of the previous call would hide that the program did not run
        // this time.
        fs::remove(record_, ignored);
        Process process(detector_);
        process.setXTermProgram(terminal);
        process.setCommandLine(commandLine);
        process.execute();
        process.waitOnExit();
        // The marker text keeps "did not run" apart from a program that ran and recorded something
        // else.
        return fs::exists(record_) ? records(record_) : Words{"(the program did not run)"};
    }

    // Initialised before the constructor's body runs, so this still holds the directory from
    // before the change to work_. savedPath_ relies on the same order.
    std::string savedDir_ = currentDir();
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    std::string savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    TempDir bin_;
    TempDir work_;
    TempDir logs_;
    std::string log_ = logs_.file("terminal.log");
    std::string record_ = logs_.file("record");
    // GoogleTest builds a new fixture for each test, so a terminal remembered here does not carry
    // over into another test.
    TerminalDetector detector_;
};

// The mate, gnome and xfce terminals get one quoted string after -e, the others get separate
// words. A lone word for xterm or rxvt goes through sh as "$1", so it is executed and not parsed.
// A doubled quote is no escape: 'it''s.pas' stands for a name with two quotes, and each is written
// again as '\''.
TEST_F(ProcessTest, EachTerminalGetsTheCommandInTheFormItUnderstands) {
    struct Case {
        std::string terminal;
        std::string commandLine;
        Words arguments;
    } cases[] = {
        {"mate-terminal", "fpc first.pas", {"mate-terminal", "-e", "fpc first.pas"}},
        {"mate-terminal", "/usr/local/fpc/bin/strip first", {"mate-terminal", "-e", "/usr/local/fpc/bin/strip first"}},
        {"mate-terminal", "/opt/edit/upx first", {"mate-terminal", "-e", "/opt/edit/upx first"}},
        {"mate-terminal", "./first", {"mate-terminal", "-e", "./first"}},
        {"mate-terminal", "fpc \"my prog.pas\"", {"mate-terminal", "-e", "fpc 'my prog.pas'"}},
        {"gnome-terminal", "fpc 'it''s.pas'", {"gnome-terminal", "-e", "fpc 'it'\\'''\\''s.pas'"}},
        {"xfce4-terminal", "chmod 777 compile_run.sh", {"xfce4-terminal", "-e", "chmod 777 compile_run.sh"}},
        {"xterm", "fpc first.pas", {"xterm", "-e", "fpc", "first.pas"}},
        {"xterm", "fpc \"my prog.pas\"", {"xterm", "-e", "fpc", "my prog.pas"}},
        {"konsole", "/opt/edit/upx first", {"konsole", "-e", "/opt/edit/upx", "first"}},
        {"xterm", "./first", {"xterm", "-e", "/bin/sh", "-c", "exec \"$1\"", "sh", "./first"}},
        {"rxvt", "\"./my prog\"", {"rxvt", "-e", "/bin/sh", "-c", "exec \"$1\"", "sh", "./my prog"}},
        {bin_.file("x-terminal-emulator"), "strip first", {"x-terminal-emulator", "-e", "strip", "first"}},
    };
    for (const auto& c : cases) {
        Process process(detector_);
        process.setXTermProgram(c.terminal);
        EXPECT_EQ(started(process, c.commandLine), c.arguments) << c.terminal << " " << c.commandLine;
        // Starting must not rewrite the stored command line, even though the terminal receives it
        // in another form.
        EXPECT_EQ(process.commandLine(), c.commandLine);
    }
}

// A start that is waited for must not hand its window to an instance of the
// terminal already running, or the wait would end before the command.
TEST_F(ProcessTest, AWaitedStartKeepsTheWindowInTheTerminalStarted) {
    const struct {
        std::string terminal;
        Words arguments;
    } cases[] = {
        {"mate-terminal", {"mate-terminal", "--disable-factory", "-e", "fpc first.pas"}},
        {"gnome-terminal", {"gnome-terminal", "--wait", "-e", "fpc first.pas"}},
        {"xfce4-terminal", {"xfce4-terminal", "--disable-server", "-e", "fpc first.pas"}},
        {"xterm", {"xterm", "-e", "fpc", "first.pas"}},
        {"konsole", {"konsole", "-e", "fpc", "first.pas"}},
        {bin_.file("mate-terminal"), {"mate-terminal", "--disable-factory", "-e", "fpc first.pas"}},
    };
    for (const auto& c : cases) {
        Process process(detector_);
        process.setXTermProgram(c.terminal);
        EXPECT_EQ(started(process, "fpc first.pas", Process::Start::Waited), c.arguments) << c.terminal;
        EXPECT_EQ(started(process, "fpc first.pas")[1], "-e") << c.terminal << ": a start not waited for";
    }
}

TEST_F(ProcessTest, AnEmptyTerminalProgramIsDetectedOnceAndRemembered) {
    setEnv("DESKTOP_SESSION", "xfce");
    Process process(detector_);
    EXPECT_EQ(started(process, "chmod 777 compile_run.sh"), (Words{"xfce4-terminal", "-e", "chmod 777 compile_run.sh"}));
    // A second detection would now see a different session. Getting xfce4-terminal again shows
    // that the first result was reused.
    setEnv("DESKTOP_SESSION", "kde");
    EXPECT_EQ(started(process, "chmod 777 run.sh"), (Words{"xfce4-terminal", "-e", "chmod 777 run.sh"}));
    ::unsetenv("DESKTOP_SESSION");
}

TEST_F(ProcessTest, HostileNamesReachTheProgramAsOneArgumentAndRunNothingElse) {
    const Words& names = HostileNames::all();
    // Below a folder of its own: the names are made as programs beside it.
    const std::string programFolder = "tools/" + HostileNames::programFolder;
    const std::string programDir = work_.file(programFolder);
    fs::create_directories(programDir);
    install(work_, programFolder + "/upx", recorderScript, fs::perms::owner_all);
    for (const std::string terminal : {"mate-terminal", "xterm", "gnome-terminal", "konsole"}) {
        for (const auto& name : names) {
            // A missing program: xterm would hand the lone word to a shell.
            EXPECT_EQ(recorded(terminal, joinWords({"./" + name})), Words{"(the program did not run)"})
                << terminal << " [" << name << "]";
            install(work_, name, recorderScript, fs::perms::owner_all);
            EXPECT_EQ(recorded(terminal, joinWords({"recorder", name})), (Words{"recorder", name}))
                << terminal << " [" << name << "]";
            EXPECT_EQ(recorded(terminal, joinWords({"./" + name})), Words{name}) << terminal << " [" << name << "]";
            EXPECT_EQ(recorded(terminal, joinWords({programDir + "/upx", name})), (Words{"upx", name}))
                << terminal << " [" << name << "]";
            fs::remove(work_.file(name));
        }
    }
    EXPECT_FALSE(fs::exists(work_.file("PWNED")));
    EXPECT_FALSE(fs::exists(programDir + "/PWNED"));
}

TEST_F(ProcessTest, ATerminalThatCannotBeExecutedEndsWithStatus127) {
    TempDir broken;
    // Both files are found by name but cannot be executed: this one lacks the execute bit, the
    // next one names an interpreter that does not exist.
    install(broken, "mate-terminal", "#!/bin/sh\n", fs::perms::owner_read | fs::perms::owner_write);
    install(broken, "xterm", "#!/nonexistent/interpreter\n", fs::perms::owner_all);
    // Nothing but the broken folder is searched, so no working terminal can take their place.
    setEnv("PATH", broken.path().string());
    for (const std::string terminal : {"mate-terminal", "xterm"}) {
        Process process(detector_);
        process.setXTermProgram(terminal);
        process.setCommandLine("fpc first.pas");
        // The failure happens after the child has been created. execute() therefore reports
        // success with a valid process id, and only the exit status tells.
        ASSERT_NO_THROW(process.execute()) << terminal;
        EXPECT_GT(process.processId(), 0);
        process.waitOnExit();
        EXPECT_EQ(process.exitStatus(), 127) << terminal;
    }
}

TEST_F(ProcessTest, StartingFailsWithTheComponentsMessages) {
    // Returns the error text, or "started" if nothing was thrown. After a throw the object must
    // look as if never started: process id 0, not running, exit status -1.
    auto failure = [&](const std::string& terminal, const std::string& commandLine) {
        Process process(detector_);
        process.setXTermProgram(terminal);
        process.setCommandLine(commandLine);
        try {
            process.execute();
        } catch (const ProcessError& e) {
            EXPECT_EQ(process.processId(), 0);
            EXPECT_FALSE(process.running());
            EXPECT_EQ(process.exitStatus(), -1);
            return std::string(e.what());
        }
        // Waits so that the terminal's log is complete before the test reads it.
        process.waitOnExit();
        return std::string("started");
    };
    EXPECT_EQ(failure("mate-terminal", " \t"), "Cannot execute empty command-line");
    // A quoted empty word counts as an empty command line too, although the text itself is not
    // empty.
    EXPECT_EQ(failure("mate-terminal", "\"\""), "Cannot execute empty command-line");
    setEnv("PATH", "");
    EXPECT_EQ(failure("mate-terminal", "fpc first.pas"), "Executable not found: \"mate-terminal\"");
    EXPECT_EQ(failure("/opt/none/xterm", "fpc first.pas"), "Executable not found: \"/opt/none/xterm\"");
    // The session is known, but PATH is still empty, so no terminal can be found for it.
    setEnv("DESKTOP_SESSION", "gnome");
    EXPECT_EQ(failure("", "chmod 777 compile_run.sh"), "Could not detect X-Terminal program");
    ::unsetenv("DESKTOP_SESSION");

    // A file of the terminal's name in the current directory is used before PATH is consulted.
    install(work_, "mate-terminal", TempDir::read(fakeTerminalSource()), fs::perms::owner_all);
    // PATH has not been restored at this point, so only the file in the current directory can
    // explain the start.
    EXPECT_EQ(failure("mate-terminal", "fpc first.pas"), "started");
    EXPECT_EQ(records(log_), (Words{work_.path().string(), "mate-terminal", "-e", "fpc first.pas"}));
}

TEST_F(ProcessTest, ExecuteReturnsAtOnceAndWaitOnExitBlocksUntilTheEnd) {
    // The child waits for a line on a FIFO that is only written after
    // execute() has returned; a start that waited for the child would see it
    // give up after a minute and end with status 3 instead.
    ASSERT_EQ(::mkfifo(work_.file("gate").c_str(), 0600), 0);
    Process process(detector_);
    process.setXTermProgram("xterm");
    process.setCommandLine(joinWords({"/bin/bash", "-c", "read -t 60 -r line <>gate; [[ $line == go ]] && exit 7; exit 3"}));
    process.execute();
    EXPECT_TRUE(process.running());
    EXPECT_EQ(process.exitStatus(), -1);
    const UniqueFd gate(::open(work_.file("gate").c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(gate);
    ASSERT_EQ(::write(gate.get(), "go\n", 3), 3);
    process.waitOnExit();
    EXPECT_FALSE(process.running());
    EXPECT_EQ(process.exitStatus(), 7);
    process.waitOnExit();  // an ended child: returns at once
    EXPECT_EQ(process.exitStatus(), 7);
}

TEST_F(ProcessTest, TheChildGetsNoDescriptorsAndDefaultSignals) {
    // Descriptors a careless editor might hold open without close-on-exec.
    const UniqueFd file(::open(work_.file("leak-probe").c_str(), O_CREAT | O_RDWR, 0600));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const UniqueFd pipeRead(pipeEnds[0]), pipeWrite(pipeEnds[1]);
    const UniqueFd high(::fcntl(file.get(), F_DUPFD, 200));
    ASSERT_TRUE(file && high);

    struct sigaction ignore {
    }, previousInt{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &previousInt);
    sigset_t usr1, previousMask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &usr1, &previousMask);

    Process process(detector_);
    process.setXTermProgram("xterm");
    process.setCommandLine(joinWords({"/bin/sh", "-c", "ls -l /proc/self/fd >fds"}));
    process.execute();
    process.waitOnExit();
    // Shells clear the signal mask as they start, so grep itself stands in for
    // the terminal here: its exit status says whether the line matched.
    Process grep(detector_);
    grep.setXTermProgram("/bin/grep");
    auto statusMatches = [&](const std::string& line) {
        grep.setCommandLine(joinWords({"^" + line + "$", "-q", "/proc/self/status"}));
        grep.execute();
        grep.waitOnExit();
        return grep.exitStatus() == 0;
    };
    EXPECT_TRUE(statusMatches("SigBlk:.0\\{16\\}")) << "signals blocked in the child";
    EXPECT_TRUE(statusMatches("SigIgn:.0\\{16\\}")) << "signals ignored in the child";
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);

    EXPECT_EQ(process.exitStatus(), 0);
    std::istringstream listing(TempDir::read(work_.file("fds")));
    int seen = 0;
    for (std::string line; std::getline(listing, line);) {
        const auto arrow = line.find(" -> ");
        if (arrow == std::string::npos) continue;
        const auto space = line.rfind(' ', arrow - 1);
        const int fd = std::stoi(line.substr(space + 1, arrow - space - 1));
        const std::string target = line.substr(arrow + 4);
        ++seen;
        // Beyond the standard streams only the directory ls itself is reading may be open.
        if (fd > 2) {
            EXPECT_EQ(target.rfind("/proc/", 0), 0u) << "leaked into the child: " << line;
        }
    }
    EXPECT_GE(seen, 3);
}

TEST_F(ProcessTest, SeveralChildrenRunAtOnceAndNoneIsLeftAZombie) {
    // Each child announces itself, then waits for the gate: all announcements
    // present at once means all children ran side by side.
    const std::string waitForGate = "echo >\"$1\"; while [ ! -e gate ]; do sleep 0.05; done";
    // "sh" fills $0, so the file to create arrives as $1 and the script text needs no quoting of
    // its own.
    auto child = [&](int n) { return joinWords({"/bin/sh", "-c", waitForGate, "sh", "started-" + std::to_string(n)}); };
    Process waited(detector_);
    waited.setXTermProgram("xterm");
    waited.setCommandLine(child(1));
    waited.execute();
    const pid_t first = waited.processId();
    // The same object is used again while its first child still waits for the gate; from now on it
    // speaks for the second child only.
    waited.setCommandLine(child(2));
    waited.execute();  // neither ends nor waits for the first child
    EXPECT_NE(waited.processId(), first);
    for (int n = 3; n <= 5; ++n) {
        // Destroyed at the end of each turn with its child still running, so nobody calls
        // waitOnExit for these children, yet they must be reaped.
        Process dropped(detector_);  // gone long before its child ends
        dropped.setXTermProgram(n % 2 ? "mate-terminal" : "xterm");
        dropped.setCommandLine(child(n));
        dropped.execute();
    }
    EXPECT_TRUE(eventually([&] {
        for (int n = 1; n <= 5; ++n)
            if (!fs::exists(work_.file("started-" + std::to_string(n)))) return false;
        return true;
    }));
    // The gate does not exist yet, so the second child must still be in its loop.
    EXPECT_TRUE(waited.running());
    // Opening the stream creates the file, which releases all five children at once.
    std::ofstream(work_.file("gate")).put('x');
    waited.waitOnExit();
    EXPECT_EQ(waited.exitStatus(), 0);
    // An ended child stays in /proc under this parent until it is reaped. An empty list therefore
    // also covers the first child, which the object let go, and the three dropped ones.
    EXPECT_TRUE(eventually([] { return childrenOfThisProcess().empty(); }))
        << "children left behind, the first as (pid, state): " << childrenOfThisProcess().front().first << ", "
        << childrenOfThisProcess().front().second;
}

// The real xterm under the test display: the words arrive intact, and a lone
// word is never read by a shell as a command line.
TEST(ProcessWithRealXterm, RunsTheCommandAndNeverAShellLine) {
    const char* path = std::getenv("PATH");
    // Looks for an executable file on PATH, so the test is skipped where the real program is
    // absent.
    if (findInPath("xterm", path ? path : "", PathMatch::Executable).empty()) GTEST_SKIP() << "xterm is not installed";
    TempDir dir;
    const std::string savedDir = currentDir();
    changeDir(dir.path().string());
    const std::string text = "héllo wörld; $(touch PWNED) 'q' \"qq\"";
    Process process;
    process.setXTermProgram("xterm");
    // The text travels as $2 and printf writes it without a line break, so the file must equal it
    // byte for byte, accented letters included.
    process.setCommandLine(joinWords({"/bin/sh", "-c", "printf '%s' \"$2\" >\"$1\"", "sh", dir.file("out"), text}));
    process.execute();
    process.waitOnExit();
    EXPECT_TRUE(fs::exists(dir.file("out")));
    // The check above does not stop the test, so the file is read only if it is there.
    if (fs::exists(dir.file("out"))) {
        EXPECT_EQ(TempDir::read(dir.file("out")), text);
    }

    // Quoted, this is one word naming a file that does not exist. Read as a shell line it would be
    // two commands, and the second would create PWNED.
    process.setCommandLine(quoteWord("./nonexist;touch PWNED"));
    process.execute();
    process.waitOnExit();
    EXPECT_FALSE(fs::exists(dir.file("PWNED")));
    // Has to come before the end of the scope, where dir and its folder go away.
    changeDir(savedDir);
}

}  // namespace
}  // namespace vemra
