// Text files: line splitting, byte-exact round trips, and failures that carry the system's reason.
#include "system/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

using test::TempDir;

TEST(TextFile, SplitsAtEveryKindOfBreak) {
    // A break ends a line and does not start a new one, so "a" and "a\n" both give one line. CR,
    // LF and CRLF each count as one break: "a\r\r\nb" is a CR and then a CRLF, which leaves one
    // empty line between, while "a\n\r" holds two breaks and gives "a" and an empty line.
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\r\n\r\n", {"", ""}},
        {"  x  \n", {"  x  "}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(splitLines(text), lines) << testing::PrintToString(text);
        // Made in place, the text reads the same as split and joined again.
        EXPECT_EQ(withLfLines(text), joinLinesLf(lines)) << testing::PrintToString(text);
    }
}

TEST(TextFile, ReadsFilesWhoseSizeTheSystemDoesNotKnow) {
    // A /proc file reports a size of 0 and is read whole all the same, as is a file larger than one read.
    const std::string status = readFileBytes("/proc/self/status");
    // The line feed in front keeps "PPid:" and "TracerPid:" from matching.
    EXPECT_NE(status.find("\nPid:"), std::string::npos);
    TempDir dir;
    // Long enough that a reader which took one buffer and stopped would return too little.
    const std::string big(200000, 'x');
    const auto path = dir.write("big.pas", big);
    EXPECT_EQ(readFileBytes(path), big);
}

TEST(TextFile, KeepsInvalidUtf8AndNulBytesAsTheyAre) {
    TempDir dir;
    // The length 6 has to be given, as the string would otherwise end at the NUL after three
    // bytes.
    const std::string odd("\xC0\xE1\xE2\0z\xFF", 6);
    const auto path = dir.write("odd.pas", odd + "\r\nnext");
    EXPECT_EQ(readLines(path), (Lines{odd, "next"}));

    // The inner read is finished before writeLines is entered, so the file can be truncated and
    // rewritten from its own lines. The CRLF comes back as LF, and the last line gains one.
    writeLines(path, readLines(path));
    EXPECT_EQ(TempDir::read(path), odd + "\nnext\n");
}

TEST(TextFile, WritesOneLfAfterEveryLineAndTruncates) {
    TempDir dir;
    // Longer than the text that follows, so bytes left from the old content would show.
    const auto path = dir.write("t.pas", std::string(1000, 'x'));
    writeLines(path, {" program HelloWorld; ", "", "end."});
    EXPECT_EQ(TempDir::read(path), " program HelloWorld; \n\nend.\n");
    // No lines give an empty file, not a single line feed.
    writeLines(path, {});
    EXPECT_EQ(TempDir::read(path), "");
}

TEST(TextFile, NewFilesGetReadAndWriteForAllLessTheUmask) {
    TempDir dir;
    // New files ask for 0666: less 027 that leaves 0640, and less 0 all of 0666. The umask belongs
    // to the whole process, so the old one is put back before the assertions, which may leave the
    // test early.
    const mode_t old = ::umask(027);
    writeLines(dir.file("a.pas"), {"x"});
    ::umask(0);
    writeLines(dir.file("b.pas"), {"x"});
    ::umask(old);
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(dir.file("a.pas").c_str(), &a), 0);
    ASSERT_EQ(::stat(dir.file("b.pas").c_str(), &b), 0);
    EXPECT_EQ(a.st_mode & 0777, 0640u);
    EXPECT_EQ(b.st_mode & 0777, 0666u);
}

TEST(TextFile, FailuresNameTheFileAndTheReason) {
    TempDir dir;
    // The parent folders are missing too, and writeLines must not create them.
    const auto missing = dir.file("no/such/dir/x.pas");
    try {
        writeLines(missing, {"x"});
        FAIL() << "created a file in a missing folder";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to create file \"" + missing + "\": No such file or directory");
    }
    EXPECT_THROW(writeLines("", {"x"}), FileCreateError);
    EXPECT_THROW(readLines(dir.file("absent.pas")), FileReadError);
    try {
        // Linux lets a folder be opened for reading and refuses only the read itself, so a check
        // of the open alone would miss this.
        readLines(dir.path().string());
        FAIL() << "read a directory as a file";
    } catch (const FileReadError& e) {
        EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
}

TEST(TextFile, AFullDiskIsAnErrorNotSilence) {
    // /dev/full accepts the open and refuses every write with ENOSPC.
    try {
        // The error must be FileWriteError and not FileCreateError, since the open succeeds. A
        // buffered stream would meet the refusal of so short a text only when it is flushed, so
        // that result has to be checked as well.
        writeLines("/dev/full", {"program x;"});
        FAIL() << "a failed write was reported as success";
    } catch (const FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace vemra
