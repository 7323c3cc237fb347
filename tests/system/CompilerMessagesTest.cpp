// Reading fpc's messages, leading their paths back, and Russian words spelt with Latin look-alikes.
#include "system/CompilerMessages.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "system/CapturedRun.h"
#include "system/LookalikeLetters.h"

namespace vemra {
namespace {

using Kind = CompilerMessage::Kind;

// Compares whole strings, so a row that must stay unchanged has the same text twice. A word
// changes only when it mixes Cyrillic with Latin letters that all have a Cyrillic twin: "полyчено"
// holds a Latin y and is respelt, while "FPCшный" is kept because F has no twin.
TEST(LookalikeLetters, OnlyRussianWordsOutsideQuotesChange) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        // The words fpc's Russian file really spells this way.
        {"Hесовместимые типы: полyчено \"Constant String\", ожидалось \"SmallInt\"",
         "Несовместимые типы: получено \"Constant String\", ожидалось \"SmallInt\""},
        {"Идентификатоp \"zzz\" не найден", "Идентификатор \"zzz\" не найден"},
        {"Hе найден модуль myunit, используемый hello", "Не найден модуль myunit, используемый hello"},
        // Latin words, numbers and names stay exactly as they are.
        {"Incompatible types: got \"Boolean\" expected \"SmallInt\"",
         "Incompatible types: got \"Boolean\" expected \"SmallInt\""},
        {"Тип параметра no. 2 при передаче по ссылке", "Тип параметра no. 2 при передаче по ссылке"},
        {"Ожидается выражение типа INTEGER, но получено", "Ожидается выражение типа INTEGER, но получено"},
        // A quoted name is the pupil's own, even when it mixes scripts.
        {"Идентификатоp \"Cтарт\" не найден", "Идентификатор \"Cтарт\" не найден"},
        // A Latin letter without a Cyrillic twin: a real mix, left alone.
        {"FPCшный", "FPCшный"},
        {"", ""},
        {"\xff\xfeH\xd0", "\xff\xfeH\xd0"},
    };
    // The last row is not valid UTF-8 and ends in a lead byte with nothing after it. It must come
    // back byte for byte, without a read past the end.
    for (const auto& c : cases) EXPECT_EQ(withCyrillicLookalikes(c.in), c.out) << c.in;
}

class CompilerOutput : public testing::Test {
protected:
    test::TempDir folder_;
    CompilerFileMap files_{"/tmp/vemra-check-ab12/src/hello.pas", "/home/pupil/work dir/hello.pas", "/tmp/vemra-check-ab12/pupil",
                           folder_.path().string()};
};

// Thirteen lines go in and six messages come out. Four lines name no place, the note and the hint
// are dropped by kind, and the 10026 line is dropped although it names a place.
TEST_F(CompilerOutput, MessagesAboutPlacesAreKeptAndLedBackToThePupilsFiles) {
    // The bare name tools.pas must lead to this file. myunit.pas is never written, so its expected
    // path cannot depend on the file being there.
    folder_.write("tools.pas", "unit tools;");
    const std::string out =
        "Компилятор Free Pascal версии 3.2.2\n"
        "warning: (11030) Start of reading config file /etc/fpc.cfg\n"
        "/tmp/vemra-check-ab12/src/hello.pas:5:8: error: (4001) Hесовместимые типы: полyчено \"A\"\r\n"
        "/tmp/vemra-check-ab12/src/hello.pas:4:12: warning: (5037) Variable \"a\" does not seem to be initialized\n"
        "/tmp/vemra-check-ab12/./pupil/myunit.pas:7:11: error: (5000) Identifier not found \"x\"\n"
        "/tmp/vemra-check-ab12/src/hello.pas:2:8: note: (5025) Local variable \"b\" not used\n"
        "/tmp/vemra-check-ab12/src/hello.pas:3:1: hint: (5023) Unit \"sysutils\" not used\n"
        "hello.pas:9: error: (2003) Syntax error, \")\" expected but \"end of file\" found\n"
        "tools.pas:3:2: fatal: (10022) Can't find unit crt used by tools\n"
        "hello.pas:10: error: (10026) There were 2 errors compiling module, stopping\n"
        "/usr/lib/fpc/units/rtl/system.pp:1:1: warning: something odd\n"
        "error: (1018) Compilation aborted\n"
        "Error: /usr/bin/ppcx64 returned an error exitcode\n";
    // The first placed message ends in \r\n, and its expected text has no trailing \r.
    const auto messages = parseCompilerOutput(out, files_);
    const std::string unitPath = folder_.path().string() + "/myunit.pas";
    const std::string toolsPath = folder_.path().string() + "/tools.pas";
    // Each row reads kind, line, column, text, code, path, and whether that is the pupil's main
    // file. A place without a column gives column 0, a message without a number gives code 0, and
    // "fatal" is reported as Error.
    const std::vector<CompilerMessage> expected{
        {Kind::Error, 5, 8, "Несовместимые типы: получено \"A\"", 4001, files_.pupilFile, true},
        {Kind::Warning, 4, 12, "Variable \"a\" does not seem to be initialized", 5037, files_.pupilFile, true},
        {Kind::Error, 7, 11, "Identifier not found \"x\"", 5000, unitPath, false},
        {Kind::Error, 9, 0, "Syntax error, \")\" expected but \"end of file\" found", 2003, files_.pupilFile, true},
        {Kind::Error, 3, 2, "Can't find unit crt used by tools", 10022, toolsPath, false},
        {Kind::Warning, 1, 1, "something odd", 0, "/usr/lib/fpc/units/rtl/system.pp", false},
    };
    // Vector equality also checks the order, which is that of the output.
    EXPECT_EQ(messages, expected);
}

TEST_F(CompilerOutput, LinesThatOnlyLookLikeMessagesAreNot) {
    // Each line breaks the pattern at a later or different point: the line number, the colon after
    // the place, the kind, and a text that stops right after "5" without a line break.
    const std::string out =
        "hello.pas:x: error: no line number\n"
        "hello.pas:5:3 error: no colon after the place\n"
        "hello.pas:5:3: remark: not a kind fpc uses\n"
        "hello.pas:5";
    EXPECT_TRUE(parseCompilerOutput(out, files_).empty());
}

// fpc names a Russian letter in a name by its first byte, which is no text
// at all: the message shows the letter from the pupil's line and a hint.
TEST_F(CompilerOutput, AForbiddenCharacterIsShownWholeFromThePupilsLine) {
    const std::string text = "program a;\nbegin\n\t\xD1\x81\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0 := 1; \xCF\x80\nend.\n";
    const std::string hint = std::string(": ") + kRussianLetterHint;
    const struct {
        std::string line;
        std::string text;
    } cases[] = {
        // Russian and English message files; the tab before the name counts one byte.
        {"hello.pas:3:2: error: (2002) Зап\x70ещенный символ \"'\xD1'\" ($D1)", "Запрещенный символ \"с\"" + hint},
        {"hello.pas:3:2: error: (2002) illegal character \"'\xD1'\" ($D1)", "illegal character \"с\"" + hint},
        // Not a Russian letter: the character, and no word about the layout.
        {"hello.pas:3:19: error: (2002) illegal character \"'\xCF'\" ($CF)", "illegal character \"π\""},
        // A place that holds no such character: only the broken byte is replaced.
        {"hello.pas:1:1: error: (2002) illegal character \"'\xD1'\" ($D1)", "illegal character \"'\xEF\xBF\xBD'\" ($D1)"},
        {"hello.pas:9:1: error: (2002) illegal character \"'\xD1'\" ($D1)", "illegal character \"'\xEF\xBF\xBD'\" ($D1)"},
        // Any other message with broken bytes.
        {"hello.pas:3:2: error: (5000) Identifier not found \"\xD1\xD1\"", "Identifier not found \"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto messages = parseCompilerOutput(c.line, files_, text);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
    }
}

// The background check reads a message's line back from the copy fpc read,
// not from a copy of the whole text kept in memory: lines that cross the
// reader's buffer, a CR before the break, a last line without one.
TEST_F(CompilerOutput, LinesAreReadBackFromTheCheckedCopy) {
    test::TempDir dir;
    const std::string longLine(65530, 'x');
    const std::string named = "\t\xD1\x81\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0 := 1; { " + std::string(100, 'y') + " }";
    const std::string path = dir.write("copy.pas", longLine + "\n" + named + "\nabc\r\nend.");
    EXPECT_EQ(lineOfFile(path, 1), longLine);
    EXPECT_EQ(lineOfFile(path, 2), named);
    EXPECT_EQ(lineOfFile(path, 3), "abc");
    EXPECT_EQ(lineOfFile(path, 4), "end.");
    EXPECT_EQ(lineOfFile(path, 5), "");
    EXPECT_EQ(lineOfFile(path, 0), "");
    EXPECT_EQ(lineOfFile(dir.file("gone.pas"), 1), "");
    const auto messages = parseCompilerOutput("hello.pas:2:2: error: (2002) illegal character \"'\xD1'\" ($D1)", files_,
                                              [&](int line) { return lineOfFile(path, line); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, std::string("illegal character \"с\": ") + kRussianLetterHint);
}

TEST(CapturedRun, ArgumentsReachTheProgramLiterallyAndItsOutputAndEndComeBack) {
    test::TempDir dir;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A shell that read these words again would split, expand or run them, so any extra layer of
    // parsing changes the output.
    const std::vector<std::string> words{"a b", "'q'", "\"dq\"", "$HOME", "x;touch y", "back\\slash", "-n", "*"};
    // The "sh" after the script becomes $0, so "$@" is exactly the words added below. printf
    // repeats its format for each argument, which puts a bar after every word.
    std::vector<std::string> args{"/bin/sh", "-c", "printf '%s|' \"$@\"; pwd; echo err >&2; exit 3", "sh"};
    args.insert(args.end(), words.begin(), words.end());
    const auto run = runCaptured("/bin/sh", args, dir.path().string(), deadline, -1);
    EXPECT_EQ(run.end, RunEnd::Exited);
    EXPECT_EQ(run.exitCode, 3);
    // Standard error arrives in the same string as standard output, here after the line from pwd.
    EXPECT_EQ(run.output, "a b|'q'|\"dq\"|$HOME|x;touch y|back\\slash|-n|*|" + dir.path().string() + "\nerr\n");
    // Had "x;touch y" been run as shell text, y would now exist in the working directory.
    EXPECT_FALSE(std::filesystem::exists(dir.file("y")));

    // $$ is the shell's own process id, so the program that was started dies of the signal itself.
    const auto crash = runCaptured("/bin/sh", {"/bin/sh", "-c", "kill -SEGV $$"}, "/", deadline, -1);
    EXPECT_EQ(crash.end, RunEnd::Signalled);
    EXPECT_EQ(crash.signal, SIGSEGV);

    // A program that does not exist shows up as an ordinary exit with status 127, not as an
    // exception or an end of its own kind.
    const auto missing = runCaptured(dir.file("none"), {"none"}, "/", deadline, -1);
    EXPECT_EQ(missing.end, RunEnd::Exited);
    EXPECT_EQ(missing.exitCode, 127);
}

}  // namespace
}  // namespace vemra
