// INI files as people write them by hand, and writes that keep everything else.
#include "system/IniFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

using test::TempDir;

// Section and key names match in either case and with blanks around them, so "[ system ]" answers
// to "System". Of two equal keys the first wins, which is why "/second/wins/not" never shows up.
TEST(IniFile, ReadsHandWrittenFilesAsMeant) {
    const auto ini = IniFile::fromText(
        "\xEF\xBB\xBF; settings of the lab machines\r\n"
        "[Other]\r\n"
        "fpc_path=/wrong\r\n"
        "\r\n"
        "  [ system ]  \r\n"
        "# the compiler\r\n"
        "FPC_Path = /usr/lib/fpc/3.2.2 \r\n"
        "fpc_path=/second/wins/not\r\n"
        "pgui=\r\n"
        "no equals sign here\r\n"
        "rb_utf8 =\t0\r\n");
    EXPECT_EQ(ini.readString("System", "fpc_path", "d"), "/usr/lib/fpc/3.2.2");
    // A key with nothing after its equals sign counts as present and gives the empty string; the
    // default "d" comes back only when the key or its section is absent.
    EXPECT_EQ(ini.readString("System", "pgui", "d"), "");
    EXPECT_EQ(ini.readString("System", "missing", "d"), "d");
    EXPECT_EQ(ini.readString("Nowhere", "fpc_path", "d"), "d");
    EXPECT_EQ(ini.readInteger("System", "rb_utf8", 1), 0);
    EXPECT_EQ(ini.readString("Other", "fpc_path", "d"), "/wrong");
}

TEST(IniFile, IntegersAreWhole32BitNumbersOrTheDefault) {
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+3", 3},
        {" 7 ", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 99},
        {"abc", 99},
        {"1.5", 99},
        {"", 99},
        {"0x10", 99},
        {"12abc", 99},
        {"- 1", 99},
    };
    for (const auto& [text, expected] : cases) {
        // The default 99 differs from every number that should parse, so a 99 proves the text was
        // refused: 2147483648, one past the largest int32_t, must neither wrap nor be clamped.
        const auto ini = IniFile::fromText(std::string("[S]\nk=") + text + "\n");
        EXPECT_EQ(ini.readInteger("S", "k", 99), expected) << "text: '" << text << "'";
    }
}

TEST(IniFile, ANewFileHoldsTheKeysInTheOrderWritten) {
    TempDir dir;
    IniFile ini(dir.file("fpc.ini"));
    ini.writeString("System", "fpc_path", "");
    ini.writeString("System", "pgui", "-WG");
    ini.updateFile();
    EXPECT_EQ(TempDir::read(dir.file("fpc.ini")), "[System]\nfpc_path=\npgui=-WG\n");
}

// A changed key stays on its line but loses the blanks around "=". A new key goes below the last
// key of its section, ahead of the empty line, and a new section goes to the end after an empty
// line.
TEST(IniFile, WritingAKeyKeepsEveryOtherLine) {
    TempDir dir;
    const auto path = dir.write("fpc.ini", "; keep me\n[System]\nrb_cp866=1\nfpc_path = /old\n\n[Other]\nx=1\n");
    IniFile ini(path);
    ini.writeString("system", "fpc_path", "/new dir");
    ini.writeString("System", "pgui", "");
    ini.writeInteger("Third", "n", -4);
    ini.updateFile();
    EXPECT_EQ(TempDir::read(path),
              "; keep me\n[System]\nrb_cp866=1\nfpc_path=/new dir\npgui=\n\n[Other]\nx=1\n\n[Third]\nn=-4\n");

    // A second object reads the file afresh, so these values come from disk and not from the
    // memory of the first one.
    IniFile again(path);
    EXPECT_EQ(again.readString("System", "fpc_path", ""), "/new dir");
    EXPECT_EQ(again.readInteger("System", "rb_cp866", 0), 1);
    EXPECT_EQ(again.readInteger("Third", "n", 0), -4);
}

TEST(IniFile, AByteOrderMarkAndCrLfBreaksAreKeptWhenWriting) {
    TempDir dir;
    const auto path = dir.write("fpc.ini", "\xEF\xBB\xBF[System]\r\nfpc_path=/x\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("System", "fpc_path", ""), "/x");
    ini.writeString("System", "pgui", "");
    ini.updateFile();
    // The added line takes the file's CR LF break, and the mark stays in front without hiding the
    // first section header.
    EXPECT_EQ(TempDir::read(path), "\xEF\xBB\xBF[System]\r\nfpc_path=/x\r\npgui=\r\n");
}

TEST(IniFile, AnUnreadableFileIsAnErrorAndAMissingOneIsEmpty) {
    TempDir dir;
    EXPECT_EQ(IniFile(dir.file("absent.ini")).readString("System", "fpc_path", "d"), "d");
    // A directory exists but cannot be read as a file, so it fails even for root, whom permission
    // bits would not stop.
    EXPECT_THROW(IniFile(dir.path().string()), FileReadError);
    IniFile blocked(dir.file("no/such/dir/fpc.ini"));
    // Neither the constructor nor this write may throw, though the parent folders are missing; the
    // error belongs to updateFile().
    blocked.writeString("System", "pgui", "");
    EXPECT_THROW(blocked.updateFile(), FileCreateError);
}

}  // namespace
}  // namespace vemra
