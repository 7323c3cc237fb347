// The encoding decision on real texts written in each code page, on binary files and on damaged UTF-8.
#include "system/CodePageGuess.h"
#include "system/ValidUtf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/Encoded.h"
#include "system/TextFile.h"

namespace vemra {
namespace {

using test::encoded;

// Feeds byte strings of known encoding to guessEncoding and checks the answer, and checks
// isWellFormedUtf8 on its own with short sequences. The sample texts are written here in UTF-8,
// and encoded() turns them into the code page a case needs, so one text serves several encodings.
// The first test covers kinds of content, the second how much of a large file counts, and the
// third UTF-8 validity alone. The tests share only these constant texts, so they may run in any
// order.
const std::string kProgram =
    "{ Лабораторная работа 3: сумма элементов массива }\r\n"
    "program Summa;\r\n"
    "var\r\n"
    "  a: array[1..10] of integer; // исходный массив\r\n"
    "  i, s: integer;              // счётчик и сумма\r\n"
    "begin\r\n"
    "  writeln('Введите десять целых чисел:');\r\n"
    "  s := 0;\r\n"
    "  for i := 1 to 10 do\r\n"
    "  begin\r\n"
    "    read(a[i]);\r\n"
    "    s := s + a[i];\r\n"
    "  end;\r\n"
    "  writeln('Сумма элементов равна ', s);\r\n"
    "  if s > 100 then writeln('Это больше ста!') else writeln('Не больше ста.');\r\n"
    "end.\r\n";

// Nine Cyrillic letters are all the evidence here, against the many lines of kProgram.
const std::string kOneLine = "writeln('Привет, мир!');";

// A program in English with the author's name and one remark in Russian.
const std::string kMostlyAscii =
    "program Sorting; { Bubble sort, version 2 }\n"
    "// Автор: Петров Илья, 9Б\n"
    "const N = 20;\n"
    "var a: array[1..N] of integer; i, j, t: integer;\n"
    "begin\n"
    "  randomize;\n"
    "  for i := 1 to N do a[i] := random(100);\n"
    "  for i := 1 to N - 1 do\n"
    "    for j := 1 to N - i do\n"
    "      if a[j] > a[j + 1] then begin t := a[j]; a[j] := a[j + 1]; a[j + 1] := t end;\n"
    "  for i := 1 to N do write(a[i], ' '); // готово\n"
    "  writeln;\n"
    "end.\n";

TEST(CodePageGuess, DecidesEachTextByWhatItsBytesReadAs) {
    std::string brokenUtf8 = kProgram;
    // 0xFF occurs nowhere in UTF-8, so this one byte spoils a text that is otherwise valid. It
    // goes in before a whole letter and splits none.
    brokenUtf8.insert(brokenUtf8.find("сумма"), 1, '\xFF');
    std::string binary = readFileBytes("/proc/self/exe");
    // The min keeps resize from padding a smaller executable with zero bytes.
    binary.resize(std::min(binary.size(), size_t{64 * 1024}));
    // In Latin-1 the umlauts fall on CP1251 letters: "Grüße" becomes 47 72 FC DF 65, which CP1251
    // reads as "GrьЯe". High bytes alone therefore must not count as Russian.
    const std::string german = "Grüße aus München! Die Lösung für Übung 3 wäre schön.\n";

    // ASCII bytes are the same in all three encodings, so the pure ASCII and empty cases expect
    // Utf8. The shortest cases have two bytes: "Да" is C4 E0 in CP1251 and 84 A0 in CP866, neither
    // of them valid UTF-8.
    const struct Case {
        const char* what;
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"program in CP1251", encoded(kProgram, "CP1251"), TextEncoding::Cp1251},
        {"program in CP866", encoded(kProgram, "CP866"), TextEncoding::Cp866},
        {"program in UTF-8", kProgram, TextEncoding::Utf8},
        {"one line in CP1251", encoded(kOneLine, "CP1251"), TextEncoding::Cp1251},
        {"one line in CP866", encoded(kOneLine, "CP866"), TextEncoding::Cp866},
        {"one line in UTF-8", kOneLine, TextEncoding::Utf8},
        {"mostly ASCII in CP1251", encoded(kMostlyAscii, "CP1251"), TextEncoding::Cp1251},
        {"mostly ASCII in CP866", encoded(kMostlyAscii, "CP866"), TextEncoding::Cp866},
        {"pure ASCII", "program p;\nbegin\nend.\n", TextEncoding::Utf8},
        {"empty file", "", TextEncoding::Utf8},
        {"binary file (this test program)", binary, TextEncoding::Unknown},
        {"UTF-8 with one broken byte", brokenUtf8, TextEncoding::Unknown},
        {"German in Latin-1", encoded(german, "ISO-8859-1"), TextEncoding::Unknown},
        {"Russian in KOI8-R", encoded(kProgram, "KOI8-R"), TextEncoding::Unknown},
        {"one word in CP1251", encoded("Да", "CP1251"), TextEncoding::Cp1251},
        {"one word in CP866", encoded("Да", "CP866"), TextEncoding::Cp866},
    };
    for (const auto& c : cases) {
        // Comparing names first makes a failure readable; the next line compares the enum values
        // themselves.
        EXPECT_EQ(encodingName(guessEncoding(c.bytes)), std::string(encodingName(c.expected))) << c.what;
        EXPECT_EQ(guessEncoding(c.bytes), c.expected) << c.what;
    }
}

TEST(CodePageGuess, OnlyTheSampleIsWeighedButValidityCoversTheWholeFile) {
    const std::string cp866 = encoded(kProgram, "CP866");
    // Past the sample a large file may hold anything: the decision comes from its head.
    std::string large;
    while (large.size() < kEncodingSample) large += cp866;
    // Starts at or after kEncodingSample, because the loop above stops only once the head is that
    // long.
    const std::string tail(100000, '\xB0');  // pseudo-graphics only
    EXPECT_EQ(guessEncoding(large + tail), TextEncoding::Cp866);
    // A UTF-8 file whose only broken byte lies past the sample is not valid UTF-8 either.
    std::string utf8;
    while (utf8.size() < kEncodingSample * 2) utf8 += kProgram;
    EXPECT_EQ(guessEncoding(utf8), TextEncoding::Utf8);
    // 0xC0 is never valid in UTF-8. As the very last byte, it is caught only if validity is
    // checked to the end of the file.
    EXPECT_EQ(guessEncoding(utf8 + "\xC0"), TextEncoding::Unknown);
}

// The rejected sequences include overlong forms (C0 AF and E0 80 AF both spell "/"), the surrogate
// U+D800 (ED A0 80), U+110000 just past the last code point (F4 90 80 80), a lone continuation
// byte and characters cut short. The cases with eight or more ASCII letters put the deciding bytes
// after a longer plain run.
TEST(CodePageGuess, Utf8ValidityFollowsTheStandard) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"\xD0\x9F", true},      {"\xE2\x82\xAC", true},     {"\xF0\x9F\x98\x80", true},  {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},    {"\xF4\x90\x80\x80", false}, {"\xD0", false},
        {"\x80", false},         {"abcdefgh\xD0\x9F", true}, {"abcdefghij\xFF", false},   {"\xE2\x82", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWellFormedUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
}  // namespace vemra
