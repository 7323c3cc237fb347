// The main window set up for building: its own terminal detection, a program folder of choice, a stand-in upx.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "support/ChildWatchdog.h"
#include "support/ScopedEnvironment.h"
#include "support/TerminalJournal.h"
#include "support/RunProgram.h"
#include "support/ToolBin.h"

namespace vemra::app {

// The program the tests compile: it asks for a number, prints its square and
// also leaves the square in result.txt in its working folder, so a test can
// tell what the program read whichever terminal showed it.
inline const std::string kSquareProgram =
    "program square;\n"
    "var\n"
    "  n: longint;\n"
    "  f: text;\n"
    "begin\n"
    "  write('Число: ');\n"
    "  readln(n);\n"
    "  writeln('Квадрат: ', n * n);\n"
    "  assign(f, 'result.txt');\n"
    "  rewrite(f);\n"
    "  writeln(f, n * n);\n"
    "  close(f);\n"
    "end.\n";

// fpc as installed strips every program it links (its system configuration
// says -Xs), which would hide whether the strip step ran. A configuration file
// in the source folder is read instead of the system's; this one takes the
// system's and keeps the symbols.
inline const std::string kKeepSymbolsConfig = "#INCLUDE /etc/fpc.cfg\n-Xs-\n";

class BuildWindowTest : public MainWindowTest {
protected:
    ~BuildWindowTest() override {
        if (watchdog_.fired()) ADD_FAILURE() << "the test ran out of time; its terminals were ended";
        endTerminals();
        // The window goes before the detector its processes refer to.
        closeWindows();
    }

    // start() with the program placed in `programDir` (ending with "/"), and
    // a terminal detection of this test's own, so that what one test found
    // on its PATH never answers for another run in the same process.
    TForm1& startIn(const std::string& programDir, const std::string& argument = "") {
        return MainWindowTest::startIn(programDir, argument, &terminals_);
    }

    // Puts a stand-in upx into `programDir` that records each call, in the
    // stand-in terminal's journal format, to upxCalls(programDir).
    static void installUpx(const std::string& programDir) {
        std::filesystem::create_directories(programDir);
        const std::string upx = programDir + "upx";
        std::ofstream(upx) << "#!/bin/bash\n"
                              "{ printf '%s\\0' \"$(pwd -P)\" \"${0##*/}\" \"$@\"; printf '\\x1e'; } "
                              ">>\"${0%/*}/upx.calls\"\n";
        std::filesystem::permissions(upx, std::filesystem::perms(0755));
    }
    static std::vector<test::TerminalStart> upxCalls(const std::string& programDir) {
        return test::readTerminalJournal(programDir + "upx.calls");
    }

    // Presses a shortcut in the editor, as the pupil does.
    void press(guint key, GdkModifierType mods = GdkModifierType(0)) { test::sendKey(editorArea(), key, mods); }
    // Sets a check box ("CheckBox1" strip, "CheckBox2" compress) by clicking it when it differs.
    void setChecked(const char* box, bool on) {
        if (form().checked(box) != on) test::clickButton(form().widget(box));
        ASSERT_EQ(form().checked(box), on);
    }

    // Waits for the last terminal started through `p` to end; false when it
    // did not within the time (a program still waiting for input).
    static bool waitForEnd(Process& p, int timeoutMs = 30000) {
        return test::pumpUntil([&] { return !p.running(); }, timeoutMs);
    }

    // Ends the terminals of the window's process components that still run,
    // by their process ids: a failed test may leave one waiting for input.
    void endTerminals() {
        if (!forms.Form1) return;
        for (Process* p : {&form().ProcessUTF8_1, &form().ProcessUTF8_2})
            if (p->running()) ::kill(p->processId(), SIGKILL);
    }

    // Every file or folder named PWNED in the test's scratch directory and
    // in the folder the test runs in: a command smuggled in by a name would
    // have left it there (`touch PWNED` in the source folder, or wherever a
    // shell happened to run).
    std::vector<std::string> pwnedFiles() const {
        std::vector<std::string> found;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir.path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == "PWNED") found.push_back(it->path().string());
        for (const std::string& d : {startDir_, std::string(VEMRA_SOURCE_DIR)})
            if (std::filesystem::exists(d + "/PWNED")) found.push_back(d + "/PWNED");
        return found;
    }

    // The names in `folder`, sorted.
    static std::vector<std::string> listing(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The file's bytes; empty when there is no such file.
    static std::string readIfThere(const std::string& path) {
        return std::filesystem::exists(path) ? test::TempDir::read(path) : std::string();
    }

    static unsigned modeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    // True when the ELF file still has its symbol table.
    static bool hasSymbols(const std::string& path) {
        const auto r = test::runProgram({"readelf", "-S", "-W", path});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out.find(".symtab") != std::string::npos;
    }

    test::ScopedEnvironment env;

private:
    // Generous: a whole test takes seconds, also under the sanitizers.
    test::ChildWatchdog watchdog_{std::chrono::seconds(60)};
    TerminalDetector terminals_;
    std::string startDir_ = currentDir();
};

}  // namespace vemra::app
