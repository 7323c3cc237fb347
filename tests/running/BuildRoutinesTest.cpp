// The build routines without a window: real fpc and bash behind the recording stand-in terminals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "running/BuildRoutines.h"
#include "support/ProgramEdits.h"
#include "support/ScopedEnvironment.h"
#include "support/StdinFeed.h"
#include "support/TempDir.h"
#include "support/TerminalJournal.h"
#include "support/ToolBin.h"
#include "system/Paths.h"

namespace vemra::running {
namespace {

namespace fs = std::filesystem;
using test::TerminalStart;

// A program that leaves `mark` in result.txt in its working folder, so a
// test can tell which source the program that ran was compiled from.
std::string markingProgram(const std::string& mark) {
    return "program mark;\nvar f: text;\nbegin\n  assign(f, 'result.txt');\n  rewrite(f);\n  writeln(f, '" + mark +
           "');\n  close(f);\nend.\n";
}

// What the routines show in the window.
class RecordingWindow : public BuildWindow {
public:
    void setStatusText(const std::string& text) override { status = text; }
    void setCaption(const std::string& text) override { caption = text; }
    std::string status, caption;
};

// The stand-in terminal under every name the routines may start, on a PATH
// that holds nothing but it and the build tools; a session as start-up fills
// it, with the program's folder holding a stand-in upx.
class BuildRoutinesTest : public testing::Test {
protected:
    BuildRoutinesTest() {
        bin.buildTools();
        for (const char* t : {"mate-terminal", "gnome-terminal", "xfce4-terminal", "xterm"}) bin.fakeTerminal(t);
        env.set("PATH", bin.path());
        env.unset("DESKTOP_SESSION");
        env.set("FAKE_TERMINAL_JOURNAL", dir.file("journal"));
        S.OS = "lin";
        S.ST_P = "/";
        S.FILE_CON = "compile_run.sh";
        S.FILE_CON_RUN = "run.sh";
        S.PR_PATH_DIR = S.DIRPRO = dir.file("prog") + "/";
        fs::create_directories(S.PR_PATH_DIR);
        const std::string upx = S.PR_PATH_DIR + "upx";
        std::ofstream(upx) << "#!/bin/bash\nprintf '%s\\n' \"$@\" >>\"${0%/*}/upx.calls\"\n";
        fs::permissions(upx, fs::perms(0755));
        fs::create_directories(work);
        useTerminal("mate-terminal");
    }
    ~BuildRoutinesTest() override { changeDir(startDir_); }

    void useTerminal(const std::string& terminal) {
        ProcessUTF8_1.setXTermProgram(terminal);
        ProcessUTF8_2.setXTermProgram(terminal);
    }
    // Makes `name` in the work folder the current file, with `text` in the editor.
    void open(const std::string& name, const std::string& text) {
        S.FULLFILENAME = dir.write("work/" + name, text);
        vemra::test::openText(doc, text);
    }
    MainWindowParts parts(bool strip = false, bool compress = false) {
        return {S, doc, window, strip, compress, ProcessUTF8_1, ProcessUTF8_2};
    }
    // Runs a routine and waits for the terminal it left running; a script's
    // closing `read p` gets its line.
    template <class Routine>
    void give(Routine routine) {
        test::StdinFeed input("\n");
        routine();
        ProcessUTF8_1.waitOnExit();
    }
    void compile(bool strip = false, bool compress = false) {
        auto p = parts(strip, compress);
        give([&] { COMPILING_LIN(p); });
    }
    void run() {
        auto p = parts();
        give([&] { RUN_LIN(p); });
    }
    void compileAndRunScript(bool strip = false, bool compress = false) {
        auto p = parts(strip, compress);
        give([&] { startScript(p, true); });
    }

    std::vector<TerminalStart> newStarts() {
        auto all = test::readTerminalJournal(dir.file("journal"));
        std::vector<TerminalStart> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // result.txt of the work folder, taken away so the next run starts without one.
    std::string takeResult() {
        const std::string path = work + "/result.txt";
        if (!fs::exists(path)) return "(no program ran)";
        std::string text = test::TempDir::read(path);
        fs::remove(path);
        return text;
    }

    test::TempDir dir;
    std::string work = fs::canonical(dir.path()).string() + "/work";
    test::ToolBin bin{dir.file("bin")};
    test::ScopedEnvironment env;
    Session S;
    editor::Document doc;
    RecordingWindow window;
    TerminalDetector terminals;
    Process ProcessUTF8_1{terminals}, ProcessUTF8_2{terminals};

private:
    std::string startDir_ = currentDir();
    size_t seen_ = 0;
};

// The steps the editor waits for get the form of their terminal that keeps
// the window in the process started (a terminal that handed the window to an
// instance already running would end at once, and the next step would start
// while the compiler still runs); the run and the script start do not.
TEST_F(BuildRoutinesTest, WaitedStepsKeepTheirTerminalsWindowTheOthersDoNot) {
    open("first.pas", markingProgram("first"));
    const struct {
        const char* terminal;
        std::vector<std::string> waited;  // what comes before "-e" in a waited start
    } cases[] = {
        {"mate-terminal", {"--disable-factory"}},
        {"gnome-terminal", {"--wait"}},
        {"xfce4-terminal", {"--disable-server"}},
        {"xterm", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        useTerminal(c.terminal);
        compile(true, true);
        run();
        compileAndRunScript();
        const auto starts = newStarts();
        ASSERT_EQ(starts.size(), 6u);
        // compile, strip, compress, run, chmod, script
        const bool waited[] = {true, true, true, false, true, false};
        for (size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(starts[i].name, c.terminal);
            std::vector<std::string> before = waited[i] ? c.waited : std::vector<std::string>{};
            before.push_back("-e");
            ASSERT_GE(starts[i].args.size(), before.size());
            EXPECT_EQ(std::vector<std::string>(starts[i].args.begin(),
                                               starts[i].args.begin() + static_cast<std::ptrdiff_t>(before.size())),
                      before);
        }
        EXPECT_EQ(takeResult(), "first\n") << "the script ran the program";
    }
    // The ordinary command lines themselves stay as they were.
    useTerminal("mate-terminal");
    compile();
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{{work, "mate-terminal", {"--disable-factory", "-e", "fpc first.pas"}}}));
    EXPECT_EQ(window.status, "fpc first.pas");
    EXPECT_EQ(window.caption, "first.pas");
}

TEST_F(BuildRoutinesTest, AFailedCompileLeavesNoOldProgramToRun) {
    open("first.pas", markingProgram("old"));
    compile();
    ASSERT_TRUE(fs::exists(work + "/first"));
    run();
    ASSERT_EQ(takeResult(), "old\n");

    // F8 on a syntax error, then F5: the old program is gone and nothing runs.
    vemra::test::openText(doc, "program first;\nbegin\n  writeln('new'\nend.\n");
    compile();
    EXPECT_FALSE(fs::exists(work + "/first"));
    run();
    EXPECT_EQ(takeResult(), "(no program ran)");

    // The same through the script, whose bytes do not change for it.
    vemra::test::openText(doc, markingProgram("old"));
    compile();
    ASSERT_TRUE(fs::exists(work + "/first"));
    vemra::test::openText(doc, "program first;\nbegin\n  writeln('new'\nend.\n");
    compileAndRunScript();
    EXPECT_EQ(takeResult(), "(no program ran)");
    EXPECT_FALSE(fs::exists(work + "/first"));
    std::string script;
    for (const auto& line : compileRunScript(S, "first.pas", "first", false, false)) script += line + "\n";
    EXPECT_EQ(test::TempDir::read(work + "/compile_run.sh"), script);

    // What the pupil keeps under the program's name is not the compiler's, and stays.
    dir.write("work/first", "#!/bin/bash\necho mine >result.txt\n");
    fs::permissions(work + "/first", fs::perms(0755));
    compile();
    run();
    EXPECT_EQ(takeResult(), "mine\n");
}

// Names that once sent the commands elsewhere: a backslash taken as a folder
// separator, a leading "-" taken as an option. Each compiles its own source,
// by both ways, and nothing else.
TEST_F(BuildRoutinesTest, OddNamesCompileTheirOwnSource) {
    // A real sub/prog.pas beside the file named sub\prog.pas.
    fs::create_directories(work + "/sub");
    dir.write("work/sub/prog.pas", markingProgram("the other file"));
    open("sub\\prog.pas", markingProgram("backslash"));
    compile();
    EXPECT_EQ(newStarts(),
              (std::vector<TerminalStart>{{work, "mate-terminal", {"--disable-factory", "-e", "fpc 'sub\\prog.pas'"}}}));
    // fpc reads the right source; it is its own choice to take the backslash
    // as a separator when it names the program (sub/prog).
    ASSERT_TRUE(fs::exists(work + "/sub/prog"));
    {
        std::ifstream program(work + "/sub/prog", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
        EXPECT_NE(bytes.find("backslash"), std::string::npos);
        EXPECT_EQ(bytes.find("the other file"), std::string::npos);
    }
    compileAndRunScript();
    EXPECT_NE(test::TempDir::read(work + "/compile_run.sh").find("\nfpc  'sub\\prog.pas'\n"), std::string::npos);
    EXPECT_EQ(newStarts().front().cwd, work);

    open("-h.pas", markingProgram("dash"));
    compile(true, true);
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "mate-terminal", {"--disable-factory", "-e", "fpc ./-h.pas"}},
                               {work, "mate-terminal", {"--disable-factory", "-e", "strip ./-h"}},
                               {work, "mate-terminal", {"--disable-factory", "-e", S.PR_PATH_DIR + "upx ./-h"}},
                           }));
    ASSERT_TRUE(fs::exists(work + "/-h"));
    EXPECT_EQ(test::TempDir::read(S.PR_PATH_DIR + "upx.calls"), "./-h\n");
    run();
    EXPECT_EQ(takeResult(), "dash\n");
    fs::remove(work + "/-h");
    compileAndRunScript();
    EXPECT_EQ(takeResult(), "dash\n");
}

}  // namespace
}  // namespace vemra::running
