// The background check with the real fpc: messages, units, quiet failures, time limit, stale checks, odd names.
#include "system/CompilerCheck.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "support/ScopedEnvironment.h"
#include "support/FolderState.h"
#include "support/TempDir.h"
#include "system/CapturedRun.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using Kind = CompilerMessage::Kind;

// Lines 5 and 6 hold one mistake each: a string given to an integer at
// column 8, an unknown name at column 11.
constexpr const char* kTwoMistakes =
    "program hello;\n"
    "var\n"
    "  n: integer;\n"
    "begin\n"
    "  n := 'abc';\n"
    "  writeln(zzz);\n"
    "end.\n";

// A unit whose line 7 names something unknown at column 11.
constexpr const char* kBrokenUnit =
    "unit myunit;\n"
    "interface\n"
    "procedure Hi;\n"
    "implementation\n"
    "procedure Hi;\n"
    "begin\n"
    "  writeln(undefinedThing);\n"
    "end;\n"
    "end.\n";

constexpr const char* kUsesUnit =
    "program usesu;\n"
    "uses myunit;\n"
    "begin\n"
    "  Hi;\n"
    "end.\n";

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// True when the word holds a Cyrillic letter and a Latin one: what the
// Russian message file does to some words.
bool mixesScripts(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        bool cyrillic = false;
        bool latin = false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const auto c = static_cast<unsigned char>(word[i]);
            if (c == 0xD0 || c == 0xD1) cyrillic = true;
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) latin = true;
        }
        if (cyrillic && latin) return true;
    }
    return false;
}

// The pids a stand-in compiler wrote, one a line.
std::vector<pid_t> pidsIn(const std::string& file) {
    std::vector<pid_t> pids;
    std::ifstream in(file);
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

// Waits until the stand-in has written `count` pids (it runs), for at most a minute.
bool standInRuns(const std::string& file, std::size_t count) {
    for (int i = 0; i < 3000 && pidsIn(file).size() < count; ++i) ::poll(nullptr, 0, 20);
    return pidsIn(file).size() >= count;
}

// True while `pid` still runs: a zombie that is not ours (a grandchild
// handed to init) has ended all the same. A process that goes between the
// open and the read fails the read (ESRCH); getline turns that into an
// empty line, where reading through the buffer would throw.
bool stillRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    std::getline(stat, all);
    const auto paren = all.rfind(')');
    return paren != std::string::npos && paren + 2 < all.size() && all[paren + 2] != 'Z';
}

// A helper the stand-in started is killed with its group, but the kernel
// finishes it a moment later, out of this process's sight: wait for that
// (up to a bound far beyond any real delay; this is no speed measure).
// Waits up to ten seconds for `condition`.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 500 && !condition(); ++i) ::poll(nullptr, 0, 20);
    return condition();
}

bool ended(pid_t pid) {
    for (int i = 0; i < 500 && stillRuns(pid); ++i) ::poll(nullptr, 0, 20);
    return !stillRuns(pid);
}

class CompilerCheckTest : public testing::Test {
protected:
    CompilerCheckTest() {
        fs::create_directories(scratch_);
        fs::create_directories(folder_);
        check_.setScratchRoot(scratch_);
    }

    // Waits for the result the way the window does, on the ready descriptor.
    CheckResult await(std::uint64_t id) {
        pollfd ready{check_.readyFd(), POLLIN, 0};
        EXPECT_EQ(::poll(&ready, 1, 120000), 1) << "no result";
        EXPECT_TRUE(check_.finished());
        auto result = check_.take();
        EXPECT_TRUE(result.has_value());
        EXPECT_FALSE(check_.finished());
        if (!result) return {};
        EXPECT_EQ(result->id, id);
        return *result;
    }

    CheckResult run(const std::string& text, const std::string& name, const std::string& compilerFolder = {}) {
        const std::string file = name.empty() ? std::string() : folder_ + "/" + name;
        return await(check_.start({text, file, folder_, compilerFolder}));
    }

    // A compiler folder holding an `fpc` script with this body.
    std::string standIn(const std::string& body) {
        const std::string dir = tmp_.file("standin" + std::to_string(++standIns_));
        fs::create_directories(dir);
        std::ofstream(dir + "/fpc") << "#!/bin/sh\n" << body;
        fs::permissions(dir + "/fpc", fs::perms::owner_all);
        return dir;
    }

    test::TempDir tmp_;
    std::string scratch_ = tmp_.file("scratch");
    std::string folder_ = tmp_.file("pupil");
    int standIns_ = 0;
    CompilerCheck check_{std::chrono::seconds(60)};
};

TEST_F(CompilerCheckTest, TypeMistakeAndUnknownNameInRussianAtTheirPlaces) {
    const auto before = test::folderState(folder_);
    const auto result = run(kTwoMistakes, "hello.pas");
    ASSERT_EQ(result.status, CheckStatus::Done);
    EXPECT_TRUE(result.russian) << "Debian's fp-compiler ships errorru.msg";
    ASSERT_EQ(result.messages.size(), 2u);
    const auto& type = result.messages[0];
    const auto& name = result.messages[1];
    EXPECT_EQ(std::tie(type.kind, type.line, type.column, type.number), std::tuple(Kind::Error, 5, 8, 4001));
    EXPECT_EQ(std::tie(name.kind, name.line, name.column, name.number), std::tuple(Kind::Error, 6, 11, 5000));
    EXPECT_EQ(type.text, "Несовместимые типы: получено \"Constant String\", ожидалось \"SmallInt\"");
    EXPECT_EQ(name.text, "Идентификатор \"zzz\" не найден");
    for (const auto& m : result.messages) {
        EXPECT_TRUE(m.inCheckedText);
        EXPECT_EQ(m.file, folder_ + "/hello.pas");
        EXPECT_FALSE(mixesScripts(m.text)) << m.text;
    }
    EXPECT_EQ(test::folderState(folder_), before);
    EXPECT_EQ(entries(scratch_), 0u);
}

// The commonest slip: a name typed with the Russian layout still on.
TEST_F(CompilerCheckTest, ARussianLetterInANameIsNamedWholeWithAHint) {
    const auto result = run("program a;\nbegin\n  сумма := 1;\nend.\n", "a.pas");
    ASSERT_EQ(result.status, CheckStatus::Done);
    ASSERT_FALSE(result.messages.empty());
    const auto& m = result.messages[0];
    EXPECT_EQ(std::tie(m.line, m.column, m.number), std::tuple(3, 3, 2002));
    EXPECT_EQ(m.text, std::string("Запрещенный символ \"с\": ") + kRussianLetterHint);
}

TEST_F(CompilerCheckTest, CleanTextGivesNoMessagesAndWarningsAreKept) {
    EXPECT_EQ(run("program ok;\nbegin\n  writeln('hi');\nend.\n", "ok.pas").messages.size(), 0u);
    const auto warned = run("program w;\nvar a: integer;\nbegin\n  writeln(a);\nend.\n", "");
    ASSERT_EQ(warned.status, CheckStatus::Done);
    ASSERT_EQ(warned.messages.size(), 1u);
    EXPECT_EQ(warned.messages[0].kind, Kind::Warning);
    EXPECT_EQ(std::tie(warned.messages[0].line, warned.messages[0].column), std::tuple(4, 12));  // fpc points after the name
    EXPECT_TRUE(warned.messages[0].inCheckedText);
    EXPECT_EQ(warned.messages[0].file, "");
}

TEST_F(CompilerCheckTest, FatalErrorsAreErrorsAtTheirPlace) {
    struct Case {
        const char* text;
        int line;
        int column;  // 0: fpc names the line only
        int number;
    } cases[] = {
        {"program a;\nuses nosuchunit;\nbegin\nend.\n", 2, 6, 10022},  // can't find unit
        {"program b;\nbegin\n  writeln('x'\n", 4, 0, 2003},            // the text ends mid-statement
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = run(c.text, "a.pas");
        ASSERT_EQ(result.status, CheckStatus::Done);
        ASSERT_EQ(result.messages.size(), 1u);
        const auto& m = result.messages[0];
        EXPECT_EQ(std::tie(m.kind, m.line, m.column, m.number), std::tuple(Kind::Error, c.line, c.column, c.number));
        EXPECT_TRUE(m.inCheckedText);
    }
}

TEST_F(CompilerCheckTest, AMistakeInAUnitOfThePupilsFolderIsAboutThatUnit) {
    // The pupil built the program once, as F8 does, so the folder holds the
    // unit's compiled files; then the unit got a mistake.
    constexpr const char* kMendedUnit =
        "unit myunit;\ninterface\nprocedure Hi;\nimplementation\nprocedure Hi;\nbegin\nend;\nend.\n";
    std::ofstream(folder_ + "/myunit.pas") << kMendedUnit;
    std::ofstream(folder_ + "/usesu.pas") << kUsesUnit;
    const auto far = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    ASSERT_EQ(runCaptured("/usr/bin/fpc", {"fpc", "usesu.pas"}, folder_, far, -1).exitCode, 0);
    ASSERT_TRUE(fs::exists(folder_ + "/myunit.ppu"));
    std::ofstream(folder_ + "/myunit.pas") << kBrokenUnit;
    fs::last_write_time(folder_ + "/myunit.pas", fs::last_write_time(folder_ + "/myunit.ppu") + std::chrono::seconds(2));

    const auto broken = test::folderState(folder_);
    const auto result = run(kUsesUnit, "usesu.pas");
    ASSERT_EQ(result.status, CheckStatus::Done);
    ASSERT_EQ(result.messages.size(), 1u);
    const auto& m = result.messages[0];
    EXPECT_FALSE(m.inCheckedText);
    EXPECT_EQ(m.file, folder_ + "/myunit.pas");
    EXPECT_EQ(std::tie(m.kind, m.line, m.column), std::tuple(Kind::Error, 7, 11));
    EXPECT_EQ(test::folderState(folder_), broken);

    // Mended again, the unit is compiled anew into the scratch folder; its
    // old compiled files beside the source stay as they were.
    std::ofstream(folder_ + "/myunit.pas") << kMendedUnit;
    const auto mended = test::folderState(folder_);
    EXPECT_EQ(run(kUsesUnit, "usesu.pas").messages.size(), 0u);
    EXPECT_EQ(test::folderState(folder_), mended);
    EXPECT_EQ(entries(scratch_), 0u);
}

TEST_F(CompilerCheckTest, OddNamesStayLiteralAndNothingIsWrittenBesideThem) {
    folder_ = tmp_.file("-a b'\"$HOME;touch x\\c");
    fs::create_directories(folder_);
    std::ofstream(folder_ + "/myunit.pas") << kBrokenUnit;
    const auto before = test::folderState(folder_);
    const std::string program = std::string(kTwoMistakes).replace(0, 14, "program odd;\nuses myunit;");
    for (const std::string name : {"-x y$;'q\".pas", "$(touch z).pas", "hello.pas"}) {
        SCOPED_TRACE(name);
        const auto result = run(program, name);
        ASSERT_EQ(result.status, CheckStatus::Done);
        ASSERT_EQ(result.messages.size(), 1u) << "fpc stops at the broken unit";
        EXPECT_EQ(result.messages[0].file, folder_ + "/myunit.pas");
        EXPECT_EQ(std::tie(result.messages[0].line, result.messages[0].column), std::tuple(7, 11));

        const auto own = run(kTwoMistakes, name);
        ASSERT_EQ(own.messages.size(), 2u);
        EXPECT_EQ(own.messages[1].file, folder_ + "/" + name);
        EXPECT_EQ(own.messages[1].line, 6);
    }
    EXPECT_EQ(test::folderState(folder_), before);
    EXPECT_FALSE(fs::exists(tmp_.file("x")) || fs::exists(tmp_.file("z")) || fs::exists("x") || fs::exists("z"));
}

TEST_F(CompilerCheckTest, EnglishWhereTheCompilerHasNoRussianFile) {
    // A compiler folder of the pupil's settings, whose fpc is the real one
    // but names a compiler binary with no message folder beside it.
    const auto dir = standIn(
        "case \"$1\" in -PB) echo /nonexistent/ppcx64; exit 0;; -iV) echo 3.2.2; exit 0;; esac\n"
        "exec /usr/bin/fpc \"$@\"\n");
    const auto result = run(kTwoMistakes, "hello.pas", dir);
    ASSERT_EQ(result.status, CheckStatus::Done);
    EXPECT_FALSE(result.russian);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[0].text, "Incompatible types: got \"Constant String\" expected \"SmallInt\"");
    EXPECT_EQ(result.messages[1].text, "Identifier not found \"zzz\"");
}

TEST_F(CompilerCheckTest, QuietWhenItCannotHelp) {
    struct Case {
        const char* what;
        std::string text;
        std::string compilerFolder;
        CheckStatus status;
    } cases[] = {
        {"no fpc in the settings' folder", kTwoMistakes, tmp_.file("nowhere"), CheckStatus::NoCompiler},
        {"a compiler that crashes", kTwoMistakes, standIn("kill -SEGV $$\n"), CheckStatus::CompilerFailed},
        {"a compiler that fails without a word", kTwoMistakes,
         standIn("echo 'Error: /usr/bin/ppcx64 returned an error exitcode'; exit 1\n"), CheckStatus::CompilerFailed},
        {"an empty text", "", {}, CheckStatus::NotProgram},
        {"prose", "Сочинение: как я провёл лето.\nprogram? no.\n", {}, CheckStatus::NotProgram},
        {"a binary file", std::string("program x;\0\x01\x02", 13), {}, CheckStatus::NotProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = run(c.text, "hello.pas", c.compilerFolder);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.messages.empty());
    }
    EXPECT_EQ(entries(scratch_), 0u);
}

TEST_F(CompilerCheckTest, NoFpcOnPathGivesNothing) {
    test::ScopedEnvironment environment;
    fs::create_directories(tmp_.file("empty-bin"));
    environment.set("PATH", tmp_.file("empty-bin"));
    const auto result = run(kTwoMistakes, "hello.pas");
    EXPECT_EQ(result.status, CheckStatus::NoCompiler);
    EXPECT_TRUE(result.messages.empty());
}

TEST(CompilerCheckText, PascalIsRecognisedByItsFirstWord) {
    for (const char* yes : {"program a;", "  UNIT u;", "{$mode objfpc}\n// note\n(* old *) uses crt;", "begin end.",
                            "\xEF\xBB\xBFprogram bom;", "var x: integer; begin end.", "procedure p; begin end;"})
        EXPECT_TRUE(CompilerCheck::looksLikePascal(yes)) << yes;
    for (const char* no : {"", "   \n", "programme", "Hello world", "{ never closed", "writeln('x');", "#!/bin/sh"})
        EXPECT_FALSE(CompilerCheck::looksLikePascal(no)) << no;
    // The editor's text in its two pieces, split at a line start: a comment
    // or the first word may lie on either side, and a NUL after the split counts.
    const struct {
        const char* before;
        const char* after;
        bool pascal;
    } split[] = {
        {"", "program a;\n", true},
        {"{ a comment\n", "  still } program a;\n", true},
        {"(* one\n", "*)\nunit u;\n", true},
        {"// note\n", "begin end.\n", true},
        {"\xEF\xBB\xBF\n", "var x: integer;\n", true},
        {"{ never\n", "closed\n", false},
        {"program a;\n", "x := 1;\n", true},
        {"Hello\n", "program a;\n", false},
    };
    for (const auto& c : split) {
        EXPECT_EQ(CompilerCheck::looksLikePascal(TextPieces(c.before, c.after)), c.pascal) << c.before << "|" << c.after;
        EXPECT_EQ(CompilerCheck::looksLikePascal(std::string(c.before) + c.after), c.pascal) << c.before << c.after;
    }
    EXPECT_FALSE(CompilerCheck::looksLikePascal(TextPieces("program a;\n", std::string_view("x\0y\n", 4))));
}

// A stand-in compiler that answers the installation questions, then hangs
// with a helper of its own, and writes both pids down.
std::string hangingBody(const std::string& pidFile) {
    return "case \"$1\" in -PB|-iV) exit 1;; esac\n"
           "echo $$ >> '" +
           pidFile +
           "'\n"
           "sleep 600 &\n"
           "echo $! >> '" +
           pidFile +
           "'\n"
           "wait\n";
}

TEST_F(CompilerCheckTest, AHungCompilerIsStoppedAtTheLimit) {
    const std::string pids = tmp_.file("pids");
    check_.setTimeLimit(std::chrono::seconds(3));
    const auto result = run(kTwoMistakes, "hello.pas", standIn(hangingBody(pids)));
    EXPECT_EQ(result.status, CheckStatus::TimedOut);
    EXPECT_TRUE(result.messages.empty());
    const auto started = pidsIn(pids);
    ASSERT_FALSE(started.empty()) << "the stand-in ran";
    for (const pid_t pid : started) EXPECT_TRUE(ended(pid)) << pid;
    // The stand-in itself was this process's child, and has been reaped.
    EXPECT_EQ(::waitpid(started[0], nullptr, WNOHANG), -1);
    EXPECT_EQ(entries(scratch_), 0u);
}

TEST_F(CompilerCheckTest, ANewStartStopsTheStaleCheckAndDropsItsResult) {
    const std::string pids = tmp_.file("pids");
    const auto hanging = standIn(hangingBody(pids));
    const auto stale = check_.start({kTwoMistakes, folder_ + "/hello.pas", folder_, hanging});
    ASSERT_TRUE(standInRuns(pids, 2));

    const auto fresh = check_.start({kTwoMistakes, folder_ + "/hello.pas", folder_, {}});
    EXPECT_NE(fresh, stale);
    // The stale check winds down on its own thread: its compiler goes and is reaped.
    EXPECT_TRUE(eventually([&] { return ::waitpid(pidsIn(pids).at(0), nullptr, WNOHANG) == -1; }))
        << "the stale compiler was reaped";
    for (const pid_t pid : pidsIn(pids)) EXPECT_TRUE(ended(pid)) << pid;
    const auto result = await(fresh);
    EXPECT_EQ(result.status, CheckStatus::Done);
    EXPECT_EQ(result.messages.size(), 2u);
    EXPECT_FALSE(check_.take().has_value()) << "the stale check's result never arrives";

    // The same holds for cancel() and for the engine going away mid-check.
    fs::remove(pids);
    check_.start({kTwoMistakes, folder_ + "/hello.pas", folder_, hanging});
    ASSERT_TRUE(standInRuns(pids, 2));
    check_.cancel();
    for (const pid_t pid : pidsIn(pids)) EXPECT_TRUE(ended(pid)) << pid;
    EXPECT_FALSE(check_.finished());

    fs::remove(pids);
    {
        CompilerCheck leaving(std::chrono::seconds(60));
        leaving.setScratchRoot(scratch_);
        leaving.start({kTwoMistakes, folder_ + "/hello.pas", folder_, hanging});
        ASSERT_TRUE(standInRuns(pids, 2));
    }
    for (const pid_t pid : pidsIn(pids)) EXPECT_TRUE(ended(pid)) << pid;
    EXPECT_TRUE(eventually([&] { return entries(scratch_) == 0; })) << "the stopped checks left their folders";
}

}  // namespace
}  // namespace vemra
