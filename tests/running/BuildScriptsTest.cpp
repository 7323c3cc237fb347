// Names derived from the source path, and the two scripts byte for byte.
#include "running/BuildRoutines.h"

#include <gtest/gtest.h>

namespace vemra::running {
namespace {

TEST(BuildScripts, NamesFromTheSourcePath) {
    struct Case {
        const char* full;
        const char* source;
        // The part before the last "/", without that slash, except that a file in the root folder
        // keeps it: "/first.pas" gives "/". A bare name gives an empty string.
        const char* dir;
        // The source name less its last four characters, whatever they are, so it fits ".pas"
        // exactly while "test.pp" becomes "tes". A name of four characters or fewer, such as
        // ".pas" or "ab", leaves nothing.
        const char* output;
    } cases[] = {
        {"/home/pupil/work/first.pas", "first.pas", "/home/pupil/work", "first"},
        {"first.pas", "first.pas", "", "first"},
        {"/first.pas", "first.pas", "/", "first"},
        {"/w/test.pp", "test.pp", "/w", "tes"},
        {"/w/a.pas", "a.pas", "/w", "a"},
        {"/w/.pas", ".pas", "/w", ""},
        {"/w/ab", "ab", "/w", ""},
        // A backslash is a letter of the name, never a separator.
        {"C:\\work\\x1.pas", "C:\\work\\x1.pas", "", "C:\\work\\x1"},
        {"/w/sub\\prog.pas", "sub\\prog.pas", "/w", "sub\\prog"},
        {"/w\\x/a\\.pas", "a\\.pas", "/w\\x", "a\\"},
        {"/w/my prog.pas", "my prog.pas", "/w", "my prog"},
        {"/w/пример.pas", "пример.pas", "/w", "пример"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sourceName(c.full), c.source) << c.full;
        EXPECT_EQ(directoryPart(c.full), c.dir) << c.full;
        EXPECT_EQ(outputName(c.full), c.output) << c.full;
    }
}

TEST(BuildScripts, WhatTheCompilerWritesAndHowNamesReachTheTools) {
    struct Case {
        const char* source;
        // Cut at the last dot, unlike outputName: "test.pp" gives "test" and "a.b.PAS" gives
        // "a.b". A name with a backslash gives "" because fpc takes the backslash as a separator
        // and puts the program in another folder.
        const char* compiled;  // the file an earlier compile left, "" for none of ours
        // Only a leading "-" earns the "./" prefix; a dash further in, as in "a-b.pas", changes
        // nothing, and an empty name stays empty.
        const char* argument;
    } cases[] = {
        {"first.pas", "first", "first.pas"},
        {"test.pp", "test", "test.pp"},
        {"a.b.PAS", "a.b", "a.b.PAS"},
        {"my prog.pas", "my prog", "my prog.pas"},
        {"noext", "", "noext"},
        {".pas", "", ".pas"},
        {"sub\\prog.pas", "", "sub\\prog.pas"},
        {"-h.pas", "-h", "./-h.pas"},
        {"--help", "", "./--help"},
        {"a-b.pas", "a-b", "a-b.pas"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compilerOutput(c.source), c.compiled) << c.source;
        EXPECT_EQ(asFileArgument(c.source), c.argument) << c.source;
    }
}

// The script never looks at fpc's exit status, so bash reaches './first' even after a failed
// compile; a program left from an earlier compile would then run unless it was removed beforehand.
// The closing "read p" holds the terminal open until a line is entered.
TEST(BuildScripts, CompileRunScriptByteForByte) {
    Session S;
    // The trailing slash is needed: "upx" is joined straight onto this folder to give
    // '/opt/edit/upx'.
    S.DIRPRO = "/opt/edit/";
    const std::string both = joinLinesLf(compileRunScript(S, "first.pas", "first", true, true));
    EXPECT_EQ(both,
              "#!/bin/bash\n"
              "\n"
              "echo \"-------------------------------------------------------\" \n"
              "echo \"------------------------Компиляция программы-----------\" \n"
              "echo \" \"\n"
              "fpc  'first.pas'\n"
              "echo \" \"\n"
              "strip 'first'\n"
              "echo \" \"\n"
              "'/opt/edit/upx' 'first'\n"
              "echo \" \"\n"
              "echo \"------------------------Конец компиляции----------------\"\n"
              "echo \" \"\n"
              "echo \" \"\n"
              "echo \"------------------------Запуск программы----------------\"\n"
              "echo \" \"\n"
              "'./first'\n"
              "echo \" \"\n"
              "echo \"------------------------Конец программы-----------------\"\n"
              "echo \" \"\n"
              "read p\n");
    const auto neither = compileRunScript(S, "first.pas", "first", false, false);
    // Two fewer than the 21 lines with both steps on. This has to be an ASSERT, since the indexing
    // below would run past the end of a shorter script.
    ASSERT_EQ(neither.size(), 19u);
    EXPECT_EQ(neither[5], "fpc  'first.pas'");
    // Turning the steps off drops only the strip and upx lines; the blank echoes around them stay,
    // which leaves three in a row at 6 to 8.
    EXPECT_EQ(std::vector<std::string>(neither.begin() + 6, neither.begin() + 10),
              (std::vector<std::string>{"echo \" \"", "echo \" \"", "echo \" \"",
                                        "echo \"------------------------Конец компиляции----------------\""}));
}

// A name starting with "-" reaches every tool as a file, never as an option.
TEST(BuildScripts, ScriptsPassALeadingDashNameAsAFile) {
    Session S;
    S.DIRPRO = "/opt/edit/";
    const auto l = compileRunScript(S, "-h.pas", "-h", true, true);
    ASSERT_EQ(l.size(), 21u);
    EXPECT_EQ(l[5], "fpc  './-h.pas'");
    EXPECT_EQ(l[7], "strip './-h'");
    EXPECT_EQ(l[9], "'/opt/edit/upx' './-h'");
    // The run line has "./" for every name, "first" included, so a leading dash must not get it
    // twice as "././-h".
    EXPECT_EQ(l[16], "'./-h'");
    EXPECT_EQ(runScript("-h")[5], "'./-h'");
}

// From its first blank echo on, this is the same text as the last eight lines of the compile
// script.
TEST(BuildScripts, RunScriptByteForByte) {
    EXPECT_EQ(joinLinesLf(runScript("tes")),
              "#!/bin/bash\n"
              "\n"
              "echo \" \"\n"
              "echo \"------------------------Запуск программы----------------\"\n"
              "echo \" \"\n"
              "'./tes'\n"
              "echo \" \"\n"
              "echo \"------------------------Конец программы-----------------\"\n"
              "echo \" \"\n"
              "read p\n");
}

}  // namespace
}  // namespace vemra::running
