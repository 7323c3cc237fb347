// The background check in the real window with the real fpc: marks, count, caret message, units, stale checks, quiet failures, live_check=0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "MainWindowFixture.h"
#include "system/IniFile.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using editor::CompilerMark;
using editor::Line;
using Kind = CompilerMark::Kind;

// Line 5 gives a string to an integer (column 8), line 6 names something unknown (column 11).
const std::vector<std::string> kTwoMistakes = {
    "program hello;", "var", "  n: integer;", "begin", "  n := 'abc';", "  writeln(zzz);", "end.",
};

constexpr const char* kTypeMistake = "Ошибка: Несовместимые типы: получено \"Constant String\", ожидалось \"SmallInt\"";
constexpr const char* kUnknownName = "Ошибка: Идентификатор \"zzz\" не найден";

// Every file below `dir` with its size, modification time and mode.
std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, unsigned>> snapshot(const fs::path& dir) {
    std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, unsigned>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_mode};
    }
    return files;
}

class LiveCheckTest : public MainWindowTest {
protected:
    LiveCheckTest() { liveCheck = true; }

    LiveCheck& live() { return form().liveCheck(); }
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = workDir() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Waits until the window has shown `count` results in all (fpc takes a
    // moment; the bound is far beyond any real delay, not a speed measure).
    bool results(uint64_t count) {
        return test::pumpUntil([&] { return live().resultsShown() >= count; }, 60000);
    }
    std::vector<CompilerMark> marks() { return form().SynEdit1().compilerMarks().all(); }
};

TEST_F(LiveCheckTest, MistakesAreMarkedInRussianAndGoWhenMended) {
    start(file("hello.pas", "program hello;\nbegin\nend.\n"));
    form().setStatusText("fpc hello.pas");
    ASSERT_TRUE(results(0));
    setText(kTwoMistakes);
    ASSERT_TRUE(results(1));
    EXPECT_EQ(marks(), (std::vector<CompilerMark>{{Kind::Error, Line(4), editor::Byte(7), kTypeMistake},
                                                   {Kind::Error, Line(5), editor::Byte(10), kUnknownName}}));
    EXPECT_EQ(live().countText(), "Ошибок: 2, предупреждений: 0");

    // The caret's line shows its message beside the bar's own text, which stays.
    form().SynEdit1().model().moveCaretTo(Line(5), editor::Column(3), false);
    form().SynEdit1().grabFocus();
    test::sendKey(editorArea(), GDK_KEY_End);
    EXPECT_EQ(live().messageText(), kUnknownName);
    EXPECT_EQ(form().StatusBar1().simpleText(), "fpc hello.pas");
    const auto shown = test::labelTexts(form().widget("StatusBar1"));
    EXPECT_NE(std::find(shown.begin(), shown.end(), kUnknownName), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "fpc hello.pas"), shown.end());
    test::sendKey(editorArea(), GDK_KEY_Up);
    EXPECT_EQ(live().messageText(), kTypeMistake);
    test::sendKey(editorArea(), GDK_KEY_Up);
    EXPECT_EQ(live().messageText(), "");

    // Mended: its mark goes at the next check, the other one stays.
    form().SynEdit1().lines().set(Line(5), "  writeln(n);");
    ASSERT_TRUE(results(2));
    EXPECT_EQ(marks(), (std::vector<CompilerMark>{{Kind::Error, Line(4), editor::Byte(7), kTypeMistake}}));
    EXPECT_EQ(live().countText(), "Ошибок: 1, предупреждений: 0");

    // A save checks at once, with no change to wait for.
    const uint64_t started = live().checksStarted();
    form().SpeedButton4Click();
    EXPECT_TRUE(test::pumpUntil([&] { return live().checksStarted() > started; }, 300));
    ASSERT_TRUE(results(3));
    EXPECT_EQ(marks().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LiveCheckTest, AUnitsMistakeMarksTheUsesLineAndThePupilsFolderStaysAsItWas) {
    file("myunit.pas",
         "unit myunit;\ninterface\nprocedure Hi;\nimplementation\nprocedure Hi;\nbegin\n  writeln(undefinedThing);\nend;\nend.\n");
    const std::string program = file("usesu.pas", "program usesu;\n{ myunit }\nuses crt,\n  myunit;\nbegin\n  Hi;\nend.\n");
    const auto before = snapshot(workDir());
    start(program);
    // A first check for the text as loaded, then one after an edit.
    form().SynEdit1().lines().append("");
    ASSERT_TRUE(results(1));
    const auto found = marks();
    ASSERT_FALSE(found.empty());
    for (const auto& m : found) {
        EXPECT_EQ(m.line, Line(3)) << m.text;
        EXPECT_NE(m.text.find("myunit.pas (7, 11)"), std::string::npos) << m.text;
    }
    form().SynEdit1().lines().set(Line(5), "  Hi; ");
    ASSERT_TRUE(results(2));
    EXPECT_EQ(snapshot(workDir()), before);
}

TEST_F(LiveCheckTest, TypingDuringACheckDropsItsResult) {
    start(file("hello.pas", ""));
    setText(kTwoMistakes);
    ASSERT_TRUE(test::pumpUntil([&] { return live().checking(); }, 60000));
    // Mended while fpc reads the old text: that text's marks never show.
    form().SynEdit1().lines().set(Line(4), "  n := 1;");
    form().SynEdit1().lines().set(Line(5), "  writeln(n);");
    ASSERT_TRUE(results(1));
    EXPECT_EQ(live().resultsShown(), 1u);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(live().countText(), "Ошибок: 0, предупреждений: 0");
}

TEST_F(LiveCheckTest, WithoutACompilerNothingIsMarkedOrReported) {
    test::ScopedEnvironment env;
    env.set("PATH", dir.file("empty"));
    fs::create_directories(dir.file("empty"));
    start(file("hello.pas", ""));
    setText(kTwoMistakes);
    ASSERT_TRUE(results(1));
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(live().countText(), "");
    EXPECT_EQ(live().messageText(), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LiveCheckTest, LiveCheckZeroInFpcIniRunsNothingAndTheSettingsDialogKeepsIt) {
    // A compiler that leaves a trace whenever anything starts it.
    const std::string bin = dir.file("bin");
    fs::create_directories(bin);
    const std::string trace = dir.file("started");
    std::ofstream(bin + "/fpc") << "#!/bin/sh\necho \"$@\" >> '" << trace << "'\n";
    fs::permissions(bin + "/fpc", fs::perms::owner_all);
    std::ofstream(progDir() + "fpc.ini") << "[System]\nfpc_path=" << bin << "\nlive_check=0\n";
    test::ScopedEnvironment env;
    env.set("PATH", bin + ":" + std::string(::getenv("PATH")));

    start(file("hello.pas", ""));
    EXPECT_FALSE(live().enabled());
    setText(kTwoMistakes);
    form().SpeedButton4Click();
    test::pump(1500);
    EXPECT_EQ(live().checksStarted(), 0u);
    EXPECT_FALSE(fs::exists(trace));
    EXPECT_TRUE(marks().empty());

    dialogs::writeSettings(progDir() + "fpc.ini", "/usr/bin", "");
    EXPECT_EQ(IniFile(progDir() + "fpc.ini").readString("System", "live_check", ""), "0");
}

}  // namespace
}  // namespace vemra::app
