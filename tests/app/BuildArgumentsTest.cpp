// What each build command hands its terminal (the stand-in one, with real fpc and bash), for plain and hostile names.
#include "FakeTerminalTest.h"
#include "support/HostileNames.h"
#include "support/StdinFeed.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

TEST_F(FakeTerminalTest, OrdinaryNamesGiveOrdinaryCommandLines) {
    const std::string source = dir.write("work/first.pas", kSquareProgram);
    const std::string work = canonical(workDir());
    installUpx(progDir());
    startIn(progDir(), source);
    Process& terminal = form().ProcessUTF8_1;

    // F8 with both boxes, then F5, in the default terminal (mate-terminal: one
    // string after -e). The steps waited for keep their window in the
    // terminal started, which then lasts as long as the command.
    setChecked("CheckBox1", true);
    setChecked("CheckBox2", true);
    press(GDK_KEY_F8);
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "mate-terminal", {"--disable-factory", "-e", "fpc first.pas"}},
                               {work, "mate-terminal", {"--disable-factory", "-e", "strip first"}},
                               {work, "mate-terminal", {"--disable-factory", "-e", "'" + progDir() + "upx' first"}},
                           }));
    EXPECT_EQ(form().StatusBar1().simpleText(), "fpc first.pas");
    EXPECT_EQ(upxCalls(progDir()), (std::vector<TerminalStart>{{work, "upx", {"first"}}}));
    {
        StdinFeed input("4\n");
        press(GDK_KEY_F5);
        ASSERT_TRUE(waitForEnd(terminal));
    }
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{{work, "mate-terminal", {"-e", "./first"}}}));
    EXPECT_EQ(form().StatusBar1().simpleText(), "./first");
    EXPECT_EQ(readIfThere(workDir() + "/result.txt"), "16\n");

    // The compiler's folder from the settings is used by the direct compile only.
    const std::string fpcFolder = dir.file("fpcbin");
    ToolBin(fpcFolder).system({"fpc", "strip"});
    S.FPC_PATH = fpcFolder;
    setChecked("CheckBox1", false);
    setChecked("CheckBox2", false);
    press(GDK_KEY_F8);
    EXPECT_EQ(newStarts(),
              (std::vector<TerminalStart>{{work, "mate-terminal", {"--disable-factory", "-e", fpcFolder + "/fpc first.pas"}}}));

    // The scripts: chmod in the detected terminal, then the script in mate-terminal.
    {
        StdinFeed input("5\n\n");
        press(GDK_KEY_F8, GDK_CONTROL_MASK);
        ASSERT_TRUE(waitForEnd(terminal));
    }
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "xterm", {"-e", "chmod", "755", "compile_run.sh"}},
                               {work, "mate-terminal", {"-e", work + "/compile_run.sh"}},
                           }));
    EXPECT_EQ(form().StatusBar1().simpleText(), "\"" + work + "\"/compile_run.sh");
    EXPECT_NE(readIfThere(workDir() + "/compile_run.sh").find("\nfpc  'first.pas'\n"), std::string::npos);
    EXPECT_EQ(readIfThere(workDir() + "/result.txt"), "25\n");
    {
        StdinFeed input("6\n\n");
        press(GDK_KEY_F5, GDK_CONTROL_MASK);
        ASSERT_TRUE(waitForEnd(terminal));
    }
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "xterm", {"-e", "chmod", "755", "run.sh"}},
                               {work, "mate-terminal", {"-e", work + "/run.sh"}},
                           }));
    EXPECT_EQ(readIfThere(workDir() + "/result.txt"), "36\n");

    // The xterm family gets the words one by one; a lone word goes through
    // sh as a program name, never as a command line.
    terminal.setXTermProgram("xterm");
    S.FPC_PATH.clear();
    press(GDK_KEY_F8);
    {
        StdinFeed input("7\n");
        press(GDK_KEY_F5);
        ASSERT_TRUE(waitForEnd(terminal));
    }
    EXPECT_EQ(newStarts(), (std::vector<TerminalStart>{
                               {work, "xterm", {"-e", "fpc", "first.pas"}},
                               {work, "xterm", {"-e", "/bin/sh", "-c", "exec \"$1\"", "sh", "./first"}},
                           }));
    EXPECT_EQ(readIfThere(workDir() + "/result.txt"), "49\n");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Names that a shell would read as several words or commands, in every place
// a name comes from: the source file, its folder, the compiler's folder and
// the program's own folder (upx). Run for each terminal family.
class HostileNamesTest : public FakeTerminalTest, public testing::WithParamInterface<const char*> {};

TEST_P(HostileNamesTest, CompileAndRunAllFourWaysAndNothingElseRuns) {
    const std::string folderName = HostileNames::folder;
    const std::string sourceName = HostileNames::source;
    const std::string outputName = HostileNames::program;
    std::filesystem::create_directories(dir.file(folderName));
    const std::string source = dir.write(folderName + "/" + sourceName, kSquareProgram);
    const std::string folder = canonical(dir.file(folderName));
    const std::string result = folder + "/result.txt";
    const std::string programDir = dir.file(HostileNames::programFolder) + "/";
    const std::string fpcFolder = dir.file(HostileNames::compilerFolder);
    ToolBin(fpcFolder).system({"fpc", "strip"});
    installUpx(programDir);
    startIn(programDir, source);
    S.FPC_PATH = fpcFolder;
    Process& terminal = form().ProcessUTF8_1;
    terminal.setXTermProgram(GetParam());

    auto command = [&](guint key, GdkModifierType mods, const std::string& input) {
        StdinFeed feed(input);
        press(key, mods);
        ASSERT_TRUE(waitForEnd(terminal));
    };
    const auto ctrl = GDK_CONTROL_MASK;
    const auto none = GdkModifierType(0);

    // Before anything was compiled both ways of running fail inside the terminal, and only there.
    command(GDK_KEY_F5, none, "1\n");
    command(GDK_KEY_F5, ctrl, "1\n\n");
    EXPECT_FALSE(std::filesystem::exists(result));
    EXPECT_EQ(journal().size(), 3u) << "run, then chmod and run.sh";

    setChecked("CheckBox1", true);
    setChecked("CheckBox2", true);
    command(GDK_KEY_F8, none, "");
    ASSERT_TRUE(std::filesystem::exists(folder + "/" + outputName));
    EXPECT_EQ(upxCalls(programDir), (std::vector<TerminalStart>{{folder, "upx", {outputName}}}));
    const auto direct = journal();
    ASSERT_EQ(direct.size(), 6u);
    if (std::string(GetParam()) == "xterm") {
        EXPECT_EQ(direct[3].args, (std::vector<std::string>{"-e", fpcFolder + "/fpc", sourceName}));
        EXPECT_EQ(direct[4].args, (std::vector<std::string>{"-e", fpcFolder + "/strip", outputName}));
        EXPECT_EQ(direct[5].args, (std::vector<std::string>{"-e", programDir + "upx", outputName}));
    } else {
        for (size_t i = 3; i < 6; ++i) EXPECT_EQ(direct[i].args.size(), 3u) << "one string after -e";
    }

    command(GDK_KEY_F5, none, "6\n");
    EXPECT_EQ(readIfThere(result), "36\n");
    command(GDK_KEY_F8, ctrl, "7\n\n");
    EXPECT_EQ(readIfThere(result), "49\n");
    EXPECT_EQ(upxCalls(programDir).size(), 2u);
    EXPECT_EQ(form().StatusBar1().simpleText(), "\"" + canonical(dir.path().string()) +
                                                    "/it's \\\"my\\\" dir \\$(touch PWNED) \\`touch PWNED\\`;x\"/compile_run.sh");
    command(GDK_KEY_F5, ctrl, "8\n\n");
    EXPECT_EQ(readIfThere(result), "64\n");

    for (const auto& start : journal()) EXPECT_EQ(start.cwd, folder) << start;
    EXPECT_EQ(listing(folder),
              (std::vector<std::string>{outputName, outputName + ".o", sourceName, "compile_run.sh", "result.txt", "run.sh"}));
    EXPECT_EQ(pwnedFiles(), std::vector<std::string>{});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(EachTerminalFamily, HostileNamesTest, testing::Values("xterm", "mate-terminal"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "xterm" ? "SeparateWords" : "OneString";
                         });

}  // namespace
}  // namespace vemra::app
