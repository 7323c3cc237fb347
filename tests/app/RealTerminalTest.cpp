// Compiling and running end to end with real fpc, bash, xterm and mate-terminal on the test display.
#include "BuildWindowTest.h"
#include "support/HostileNames.h"
#include "support/SessionBus.h"
#include "support/TerminalWindow.h"
#include "system/CommandLine.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// The banner lines of the scripts, each with its line feed.
const std::string kRuleLine = "echo \"-------------------------------------------------------\" \n";
const std::string kCompilingLine = "echo \"------------------------Компиляция программы-----------\" \n";
const std::string kCompiledLine = "echo \"------------------------Конец компиляции----------------\"\n";
const std::string kRunningLine = "echo \"------------------------Запуск программы----------------\"\n";
const std::string kEndedLine = "echo \"------------------------Конец программы-----------------\"\n";
const std::string kBlankLine = "echo \" \"\n";

class RealTerminalTest : public BuildWindowTest {
protected:
    // The real programs are part of the test environment; a machine without
    // them fails here, naming what is missing, rather than skipping quietly.
    static void requireTools(std::initializer_list<const char*> tools) {
        for (const char* tool : tools) ASSERT_FALSE(systemProgram(tool).empty()) << tool << " is not installed";
    }

    // PATH finds the programs of `bin` first, then the system's: the bin
    // decides which terminal the chmod step detects (x-terminal-emulator).
    void usePathWith(const ToolBin& bin) {
        const char* path = std::getenv("PATH");
        env.set("PATH", bin.path() + ":" + (path ? path : "/usr/bin:/bin"));
        env.unset("DESKTOP_SESSION");
    }

    std::string xtermLog() const { return dir.file("xterm.log"); }

    // Waits until xterm's log shows `needle` at least `count` times.
    bool waitForLog(const std::string& needle, size_t count, int timeoutMs = 30000) const {
        return pumpUntil([&] { return occurrences(readIfThere(xtermLog()), needle) >= count; }, timeoutMs);
    }

    static size_t occurrences(const std::string& text, const std::string& needle) {
        size_t n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
        return n;
    }
    // True when the pieces occur in `text` in this order.
    static bool inOrder(const std::string& text, std::initializer_list<std::string> pieces) {
        size_t at = 0;
        for (const auto& p : pieces) {
            at = text.find(p, at);
            if (at == std::string::npos) return false;
            at += p.size();
        }
        return true;
    }
};

TEST_F(RealTerminalTest, XtermCompilesStripsCompressesAndRunsBothWays) {
    ASSERT_NO_FATAL_FAILURE(requireTools({"fpc", "xterm", "xdotool", "readelf"}));
    const std::string folderName = "pupil's \"work\" $HOME";
    const std::string folder = dir.file(folderName);
    std::filesystem::create_directories(folder);
    const std::string source = dir.write(folderName + "/my square.pas", kSquareProgram);
    dir.write(folderName + "/fpc.cfg", kKeepSymbolsConfig);
    const std::string binary = folder + "/my square";
    const std::string scratch = std::filesystem::canonical(dir.path()).string();
    const std::string result = folder + "/result.txt";

    ToolBin bin(dir.file("bin"));
    bin.link("x-terminal-emulator", systemProgram("xterm"));
    usePathWith(bin);
    TerminalWindow::prepareEnvironment(env, dir.file("xterm resources"), xtermLog());
    installUpx(progDir());
    startIn(progDir(), source);
    // xterm for both ways; the chmod step detects its own (the bin's x-terminal-emulator, xterm too).
    form().ProcessUTF8_1.setXTermProgram("xterm");
    Process& terminal = form().ProcessUTF8_1;

    // F8 with both boxes: compile, strip and compress, each in a terminal waited for.
    setChecked("CheckBox1", true);
    setChecked("CheckBox2", true);
    press(GDK_KEY_F8);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(std::filesystem::exists(binary)) << readIfThere(xtermLog());
    EXPECT_FALSE(hasSymbols(binary)) << "the strip step did not run";
    EXPECT_EQ(upxCalls(progDir()), (std::vector<TerminalStart>{{scratch + "/" + folderName, "upx", {"my square"}}}));
    EXPECT_EQ(form().caption(), "my square.pas");

    // F5: the program asks for its number inside the terminal.
    press(GDK_KEY_F5);
    const auto run = TerminalWindow::ofProcess(terminal.processId());
    ASSERT_TRUE(run) << "no window for the run";
    ASSERT_TRUE(waitForLog("Число: ", 1));
    run.type("7\n");
    ASSERT_TRUE(waitForEnd(terminal)) << readIfThere(xtermLog());
    EXPECT_EQ(readIfThere(result), "49\n");

    // Ctrl+F8 with both boxes cleared: the script compiles again, keeping the symbols this time.
    setChecked("CheckBox1", false);
    setChecked("CheckBox2", false);
    press(GDK_KEY_F8, GDK_CONTROL_MASK);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(readIfThere(folder + "/compile_run.sh"), "#!/bin/bash\n\n" + kRuleLine + kCompilingLine + kBlankLine +
                                                           "fpc  'my square.pas'\n" + kBlankLine + kBlankLine + kBlankLine +
                                                           kCompiledLine + kBlankLine + kBlankLine + kRunningLine + kBlankLine +
                                                           "'./my square'\n" + kBlankLine + kEndedLine + kBlankLine + "read p\n");
    EXPECT_EQ(modeOf(folder + "/compile_run.sh"), 0755u);
    EXPECT_EQ(form().StatusBar1().simpleText(), "\"" + scratch + "/pupil's \\\"work\\\" \\$HOME\"/compile_run.sh");
    const auto script = TerminalWindow::ofProcess(terminal.processId());
    ASSERT_TRUE(script) << "no window for compile_run.sh";
    ASSERT_TRUE(waitForLog("Число: ", 2)) << readIfThere(xtermLog());
    script.type("12\n");
    ASSERT_TRUE(pumpUntil([&] { return readIfThere(result) == "144\n"; })) << readIfThere(xtermLog());
    ASSERT_TRUE(waitForLog("Конец программы", 1));
    EXPECT_TRUE(script.saveShot(artifactDir() + "/compile_run-terminal.png"));
    EXPECT_TRUE(terminal.running()) << "the script waits for Enter before its window closes";
    script.type("\n");
    ASSERT_TRUE(waitForEnd(terminal));
    EXPECT_TRUE(hasSymbols(binary)) << "compile_run.sh stripped without being asked to";
    EXPECT_EQ(upxCalls(progDir()).size(), 1u) << "compile_run.sh compressed without being asked to";

    // Ctrl+F5 runs the program compiled last, through run.sh.
    std::filesystem::remove(result);
    press(GDK_KEY_F5, GDK_CONTROL_MASK);
    EXPECT_EQ(readIfThere(folder + "/run.sh"), "#!/bin/bash\n\n" + kBlankLine + kRunningLine + kBlankLine + "'./my square'\n" +
                                                   kBlankLine + kEndedLine + kBlankLine + "read p\n");
    EXPECT_EQ(modeOf(folder + "/run.sh"), 0755u);
    const auto again = TerminalWindow::ofProcess(terminal.processId());
    ASSERT_TRUE(again) << "no window for run.sh";
    ASSERT_TRUE(waitForLog("Число: ", 3));
    again.type("5\n");
    ASSERT_TRUE(waitForLog("Конец программы", 2)) << readIfThere(xtermLog());
    again.type("\n");
    ASSERT_TRUE(waitForEnd(terminal));
    EXPECT_EQ(readIfThere(result), "25\n");

    // What the windows showed, as xterm logged it.
    EXPECT_TRUE(
        inOrder(readIfThere(xtermLog()), {"Compiling my square.pas", "Число: 7", "Квадрат: 49",  // F8, then F5
                                          "------------------------Компиляция программы-----------", "Compiling my square.pas",
                                          "------------------------Конец компиляции----------------",
                                          "------------------------Запуск программы----------------", "Число: 12", "Квадрат: 144",
                                          "------------------------Конец программы-----------------",  // Ctrl+F8
                                          "------------------------Запуск программы----------------", "Число: 5", "Квадрат: 25",
                                          "------------------------Конец программы-----------------"}))  // Ctrl+F5
        << readIfThere(xtermLog());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// mate-terminal takes its command as one string after -e, which it splits
// itself; the names here carry every character that string could misread.
TEST_F(RealTerminalTest, MateTerminalCompilesWithF8AndCtrlF8WhateverTheNames) {
    ASSERT_NO_FATAL_FAILURE(requireTools({"fpc", "mate-terminal", "dbus-daemon", "xdotool", "readelf"}));
    SessionBus bus;
    ASSERT_TRUE(bus.running());
    const std::string folderName = HostileNames::folder;
    const std::string folder = dir.file(folderName);
    std::filesystem::create_directories(folder);
    const std::string sourceName = HostileNames::source;
    const std::string source = dir.write(folderName + "/" + sourceName, kSquareProgram);
    dir.write(folderName + "/fpc.cfg", kKeepSymbolsConfig);
    const std::string outputName = HostileNames::program;
    const std::string binary = folder + "/" + outputName;
    const std::string realFolder = std::filesystem::canonical(folder).string();
    const std::string result = folder + "/result.txt";

    // The chmod step detects x-terminal-emulator, which on a MATE desktop is
    // mate-terminal's wrapper (it turns "-e words..." into "-x words...").
    ToolBin bin(dir.file("bin"));
    const std::string wrapper = systemProgram("mate-terminal.wrapper");
    bin.link("x-terminal-emulator", wrapper.empty() ? systemProgram("mate-terminal") : wrapper);
    usePathWith(bin);
    TerminalWindow::prepareEnvironment(env, dir.file("xterm resources"), xtermLog());
    installUpx(progDir());
    startIn(progDir(), source);
    Process& terminal = form().ProcessUTF8_1;
    ASSERT_EQ(terminal.xTermProgram(), "mate-terminal");

    // F8: each step's mate-terminal is the first one on the bus, so it is the
    // process that owns the window and lives until the window closes: the
    // waits of the compile really wait.
    setChecked("CheckBox1", true);
    setChecked("CheckBox2", true);
    press(GDK_KEY_F8);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(std::filesystem::exists(binary));
    EXPECT_FALSE(hasSymbols(binary)) << "the strip step did not run";
    EXPECT_EQ(upxCalls(progDir()), (std::vector<TerminalStart>{{realFolder, "upx", {outputName}}}));

    // Ctrl+F8 with both boxes: the script compiles, strips, compresses and runs.
    std::filesystem::remove(binary);
    press(GDK_KEY_F8, GDK_CONTROL_MASK);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::string sourceWord = "'a b;touch PWNED;'\\''$(id)'\\''.pas'";
    const std::string outputWord = "'a b;touch PWNED;'\\''$(id)'\\'''";
    EXPECT_EQ(readIfThere(folder + "/compile_run.sh"),
              "#!/bin/bash\n\n" + kRuleLine + kCompilingLine + kBlankLine + "fpc  " + sourceWord + "\n" + kBlankLine + "strip " +
                  outputWord + "\n" + kBlankLine + "'" + progDir() + "upx' " + outputWord + "\n" + kBlankLine + kCompiledLine +
                  kBlankLine + kBlankLine + kRunningLine + kBlankLine + "'./a b;touch PWNED;'\\''$(id)'\\'''\n" + kBlankLine +
                  kEndedLine + kBlankLine + "read p\n");
    EXPECT_EQ(modeOf(folder + "/compile_run.sh"), 0755u);
    // The folder goes in double quotes, with what is special inside them escaped.
    EXPECT_EQ(form().StatusBar1().simpleText(), "\"" + std::filesystem::canonical(dir.path()).string() +
                                                    "/it's \\\"my\\\" dir \\$(touch PWNED) \\`touch PWNED\\`;x\"/compile_run.sh");
    const auto script = TerminalWindow::ofProcess(terminal.processId());
    ASSERT_TRUE(script) << "no window for compile_run.sh";
    // Once compress has run the program is about to start, and the terminal's
    // pseudo-terminal surely exists, so the typed number cannot get lost.
    ASSERT_TRUE(pumpUntil([&] { return upxCalls(progDir()).size() == 2; }, 30000));
    script.type("9\n");
    ASSERT_TRUE(pumpUntil([&] { return readIfThere(result) == "81\n"; }, 30000));
    EXPECT_TRUE(terminal.running()) << "the script waits for Enter before its window closes";
    script.type("\n");
    ASSERT_TRUE(waitForEnd(terminal));
    EXPECT_FALSE(hasSymbols(binary)) << "compile_run.sh did not strip";
    EXPECT_EQ(upxCalls(progDir()).back(), (TerminalStart{realFolder, "upx", {outputName}}));

    EXPECT_EQ(listing(folder),
              (std::vector<std::string>{outputName, outputName + ".o", sourceName, "compile_run.sh", "fpc.cfg", "result.txt"}));
    EXPECT_EQ(pwnedFiles(), std::vector<std::string>{});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A mate-terminal window the pupil already has open owns the session bus's
// terminal factory: a plain "mate-terminal -e" then hands its window over and
// ends at once. The steps the editor waits for must still wait for the
// command: strip never starts before the compiler has ended, and a second F8
// never runs a second compiler beside the first.
TEST_F(RealTerminalTest, WithAMateTerminalWindowOpenEachCompileStepWaitsForTheLast) {
    ASSERT_NO_FATAL_FAILURE(requireTools({"fpc", "strip", "mate-terminal", "dbus-daemon", "xdotool"}));
    SessionBus bus;
    ASSERT_TRUE(bus.running());
    const std::string source = dir.write("work/first.pas", "program first;\nbegin\nend.\n");
    const std::string steps = dir.file("steps");
    const std::string busy = dir.file("fpc.busy");

    // A slow compiler and a strip that note when they start and end, and
    // whether a compile was still running then.
    ToolBin bin(dir.file("bin"));
    auto tool = [&](const std::string& name, const std::string& body) {
        std::ofstream(bin.path() + "/" + name)
            << "#!/bin/bash\nsteps=" << shellLiteral(steps) << "\nbusy=" << shellLiteral(busy) << "\n"
            << body;
        std::filesystem::permissions(bin.path() + "/" + name, std::filesystem::perms(0755));
    };
    tool("fpc",
         "[[ -e $busy ]] && echo 'fpc while fpc runs' >>\"$steps\"\n"
         "echo 'fpc start' >>\"$steps\"\n"
         "touch \"$busy\"\n"
         "sleep 2\n" +
             shellLiteral(systemProgram("fpc")) +
             " \"$@\"\n"
             "status=$?\n"
             "rm -f \"$busy\"\n"
             "echo 'fpc end' >>\"$steps\"\n"
             "exit $status\n");
    tool("strip",
         "[[ -e $busy ]] && echo 'strip while fpc runs' >>\"$steps\"\n"
         "echo 'strip start' >>\"$steps\"\n"
         "exec " +
             shellLiteral(systemProgram("strip")) + " \"$@\"\n");
    usePathWith(bin);
    TerminalWindow::prepareEnvironment(env, dir.file("xterm resources"), xtermLog());

    // The pupil's window, opened first: its process is the factory.
    Process pupils;
    pupils.setXTermProgram("mate-terminal");
    pupils.setCommandLine("sleep 600");
    pupils.execute();
    struct Close {
        Process& p;
        ~Close() {
            if (p.running()) ::kill(p.processId(), SIGTERM);
            p.waitOnExit();
        }
    } close{pupils};
    ASSERT_TRUE(TerminalWindow::ofProcess(pupils.processId())) << "the first mate-terminal showed no window";

    startIn(progDir(), source);
    ASSERT_EQ(form().ProcessUTF8_1.xTermProgram(), "mate-terminal");
    setChecked("CheckBox1", true);
    press(GDK_KEY_F8);
    press(GDK_KEY_F8);
    // Had a step not been waited for, its command would still be running:
    // let everything end before reading the record.
    EXPECT_TRUE(pumpUntil([&] { return occurrences(readIfThere(steps), "strip start") == 2; }, 30000)) << readIfThere(steps);
    EXPECT_TRUE(pumpUntil([&] { return !std::filesystem::exists(busy); }, 30000));
    EXPECT_EQ(readIfThere(steps), "fpc start\nfpc end\nstrip start\nfpc start\nfpc end\nstrip start\n");
    EXPECT_TRUE(pupils.running()) << "the pupil's own window stays open";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vemra::app
