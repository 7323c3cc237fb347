// Recovery copies: only text the file lacks, private files under the data folder, names safe to handle, the newest kept.
#include "system/RecoveryCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <filesystem>

#include "support/FullDisk.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "system/Error.h"
#include "system/OriginalCopy.h"
#include "system/RecoveryWriter.h"
#include "system/ValidUtf8.h"

namespace vemra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

std::vector<fs::path> copiesIn(const std::string& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(RecoveryCopy, OnlyTextTheFileDoesNotHoldIsWorthACopy) {
    TempDir dir;
    const auto crlf = dir.write("crlf.pas", "a\r\nb");
    const struct {
        std::string file;
        const char* text;
        bool differs;
    } cases[] = {
        {crlf, "a\nb\n", false},                 // other breaks, same lines
        {crlf, "a\nb\nc\n", true},               // a line more
        {crlf, "a\n", true},                     // a line less
        {dir.file("missing.pas"), "a\n", true},  // no file holds it
        {dir.path().string(), "a\n", true},      // a folder cannot be read as the file
        {"", "a\n", true},                       // no name yet
        {"", " \n\t\n", false},                  // blanks only
        {crlf, "", false},                       // nothing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " / " + c.text);
        EXPECT_EQ(differsFromFile(c.file, c.text), c.differs);
    }
}

TEST(RecoveryCopy, NamesAreNeitherHiddenNorOptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/p/work/a b;$x.pas", "a b;$x.pas"},
        {"/home/p/.hidden.pas", "hidden.pas"},
        {"-rf.pas", "rf.pas"},
        {"..-.x", "x"},
        {"", "без_имени.pas"},
        {"/home/p/...", "без_имени.pas"},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(recoveryName(file), name) << file;
}

TEST(RecoveryCopy, ACopyIsPrivateAndOnlyTheNewestAreKept) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", dir.file("data"));
    const std::string folder = dir.file("data/vemra/recovered");
    EXPECT_EQ(recoveryFolder(), folder);

    // Unchanged text leaves nothing behind, not even the folder.
    const auto file = dir.write("p.pas", "same\n");
    EXPECT_EQ(keepRecoveryCopy(file, "same\n"), "");
    EXPECT_FALSE(fs::exists(folder));

    // A folder someone else may read is closed when a copy goes in.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);
    const auto first = keepRecoveryCopy(file, "changed\n");
    EXPECT_EQ(fs::path(first).parent_path(), folder);
    EXPECT_TRUE(fs::path(first).filename().string().ends_with("_p.pas")) << first;
    EXPECT_EQ(TempDir::read(first), "changed\n");
    EXPECT_EQ(modeOf(first), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);

    for (size_t i = 1; i < kRecoveryCopiesKept + 10; ++i) keepRecoveryCopy(file, "copy " + std::to_string(i) + "\n");
    const auto copies = copiesIn(folder);
    ASSERT_EQ(copies.size(), kRecoveryCopiesKept);
    EXPECT_EQ(TempDir::read(copies.front()), "copy 10\n");
    EXPECT_EQ(TempDir::read(copies.back()), "copy 59\n");
}

TEST(RecoveryCopy, TheFolderFollowsTheDataHome) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("HOME", dir.path().string());
    // A relative data home is ignored, as if it were not set.
    env.set("XDG_DATA_HOME", "relative");
    EXPECT_EQ(recoveryFolder(), dir.file(".local/share/vemra/recovered"));
    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(recoveryFolder(), dir.file(".local/share/vemra/recovered"));
    env.set("XDG_RUNTIME_DIR", dir.file("run"));
    EXPECT_EQ(fallbackRecoveryFolder(), dir.file("run/vemra-recovered"));
    env.unset("XDG_RUNTIME_DIR");
    EXPECT_EQ(fallbackRecoveryFolder(), "/tmp/vemra-recovered-" + std::to_string(::geteuid()));
}

// A data folder that takes no copy (a file in its way, no rights, a full
// disk): the copy goes to the private runtime folder, and only when that
// fails too is it an error.
TEST(RecoveryCopy, ACopyTheDataFolderRefusesGoesToTheRuntimeFolder) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", dir.write("a file", "") + "/data");
    env.set("XDG_RUNTIME_DIR", dir.file("run"));
    const auto copy = keepRecoveryCopy("", "text\n");
    EXPECT_EQ(fs::path(copy).parent_path(), dir.file("run/vemra-recovered"));
    EXPECT_EQ(TempDir::read(copy), "text\n");
    EXPECT_EQ(modeOf(dir.file("run/vemra-recovered")), 0700u);

    // A fallback folder that is a link, or someone else's, is not used.
    fs::remove_all(dir.file("run/vemra-recovered"));
    fs::create_directories(dir.file("elsewhere"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("run/vemra-recovered"));
    EXPECT_THROW(keepRecoveryCopy("", "text\n"), Error);
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));
}

// A full disk (or a quota used up) lets the data folder be made ready and
// refuses the write itself: the copy goes to the runtime folder all the same,
// for the copies made before text is dropped and for the running copy alike.
TEST(RecoveryCopy, ACopyAFullDiskRefusesGoesToTheRuntimeFolder) {
    const std::string running = "2026-12-16_09-40-12.123456_без_имени.pas";
    const struct {
        const char* how;
        std::function<void()> write;
    } cases[] = {
        {"a copy of text about to be dropped", [] { keepRecoveryCopy("", "text\n"); }},
        {"the running copy",
         [&] {
             RecoveryWriter writer;
             writer.submit({"", std::make_shared<const std::string>("text\n"), running, 1});
             writer.waitIdle();
             EXPECT_EQ(writer.lastError(), "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        test::ScopedEnvironment env;
        env.set("XDG_DATA_HOME", dir.file("data"));
        env.set("XDG_RUNTIME_DIR", dir.file("run"));
        const test::FullDisk disk(dir.file("data"));
        if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
        // The folder is there, so only the write itself fails.
        fs::create_directories(dir.file("data/vemra/recovered"));
        ASSERT_TRUE(disk.fill());
        EXPECT_NO_THROW(c.write());
        EXPECT_EQ(copiesIn(dir.file("data/vemra/recovered")).size(), 0u) << "a half-written copy stayed";
        ASSERT_TRUE(fs::exists(dir.file("run/vemra-recovered")));
        const auto copies = copiesIn(dir.file("run/vemra-recovered"));
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(isRecoveryCopyName(copies[0].filename().string())) << copies[0];
        EXPECT_EQ(TempDir::read(copies[0].string()), "text\n");
        EXPECT_EQ(modeOf(copies[0].string()), 0600u);
    }
}

// The clock of a lab machine may be set back, so names and times of copies
// say nothing sure about which is new; and the folder may hold files that
// are no copies at all.
TEST(RecoveryCopy, PruningKeepsTheNewCopyAndTouchesOnlyCopies) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", dir.file("data"));
    const std::string folder = dir.file("data/vemra/recovered");
    fs::create_directories(folder);
    // Copies named and dated in a future the clock has since left behind.
    for (size_t i = 0; i < kRecoveryCopiesKept; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2099-01-01_00-00-%02zu.000000_old.pas", i);
        const auto path = dir.write("data/vemra/recovered/" + std::string(name), "old\n");
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(24 * 365) + std::chrono::seconds(i));
    }
    const std::string notCopies[] = {"1_homework.pas", "2026-12-16_09-40-12_x.pas", "2026-12-16_09-40-12.12345_y.pas"};
    for (const auto& name : notCopies) dir.write("data/vemra/recovered/" + name, "mine\n");
    const auto copy = keepRecoveryCopy("", "new\n");
    EXPECT_TRUE(fs::exists(copy));
    for (const auto& name : notCopies) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    // The oldest by time went: the first of the future ones.
    EXPECT_FALSE(fs::exists(folder + "/2099-01-01_00-00-00.000000_old.pas"));
    EXPECT_TRUE(fs::exists(folder + "/2099-01-01_00-00-01.000000_old.pas"));
    EXPECT_EQ(copiesIn(folder).size(), kRecoveryCopiesKept + std::size(notCopies));

    EXPECT_TRUE(isRecoveryCopyName("2026-12-16_09-40-12.123456_a.pas"));
    EXPECT_FALSE(isRecoveryCopyName("2026-12-16_09-40-12.123456_"));
    EXPECT_FALSE(isRecoveryCopyName("1_x.pas"));
}

// The bytes of a task file in an old code page are kept for a teacher who
// looks for them weeks later: a pupil's typing since must not push them out,
// and they still do not pile up without end.
TEST(RecoveryCopy, KeptOriginalsOutliveManyCopiesAndHaveALimitOfTheirOwn) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", dir.file("data"));
    const std::string folder = dir.file("data/vemra/recovered");
    const std::string bytes = "writeln('\xCF\xF0\xE8\xE2\xE5\xF2');\n";
    const auto original = keepOriginalCopy(dir.file("lab.pas"), bytes, "cp1251");
    ASSERT_TRUE(original.ends_with("_lab.pas.cp1251-original")) << original;
    EXPECT_TRUE(isOriginalCopyName(fs::path(original).filename().string()));
    for (size_t i = 0; i < kRecoveryCopiesKept + 10; ++i) keepRecoveryCopy("", "copy " + std::to_string(i) + "\n");
    EXPECT_EQ(TempDir::read(original), bytes);
    EXPECT_EQ(copiesIn(folder).size(), kRecoveryCopiesKept + 1);

    // Many more originals than copies stay, the oldest going first.
    fs::last_write_time(original, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    for (size_t i = 1; i < kOriginalCopiesKept; ++i) {
        char name[80];
        std::snprintf(name, sizeof name, "2026-01-01_00-00-00.%06zu_t.pas.cp866-original", i);
        dir.write("data/vemra/recovered/" + std::string(name), "x\n");
    }
    keepRecoveryCopy("", "one more\n");
    EXPECT_TRUE(fs::exists(original)) << "within the limit";
    keepOriginalCopy(dir.file("lab2.pas"), bytes, "cp866");
    EXPECT_FALSE(fs::exists(original)) << "the oldest original beyond the limit";
    EXPECT_EQ(copiesIn(folder).size(), kRecoveryCopiesKept + kOriginalCopiesKept);
}

// A Cyrillic name of 232 bytes does not fit beside the time stamp.
TEST(RecoveryCopy, ALongNameIsShortenedOnACharacterBoundary) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", dir.file("data"));
    std::string stem = "x";
    for (int i = 0; i < 113; ++i) stem += "ж";
    const std::string longName = stem + "y.pas";  // 232 bytes; the room ends inside a letter
    ASSERT_EQ(longName.size(), 232u);
    const auto file = dir.write(longName, "program a;\n");
    const auto name = recoveryName(file);
    EXPECT_LE(name.size() + 27, 255u);
    EXPECT_TRUE(name.ends_with(".pas")) << name;
    EXPECT_TRUE(isValidUtf8(name)) << name;
    EXPECT_TRUE(longName.starts_with(name.substr(0, name.size() - 4)));
    const auto copy = keepRecoveryCopy(file, "program b;\n");
    EXPECT_EQ(TempDir::read(copy), "program b;\n");
}

TEST(RecoveryCopy, AReplacedCopyIsWholeAndNeverWrittenThroughALink) {
    TempDir dir;
    const auto copy = dir.file("2026-12-16_09-40-12.123456_a.pas");
    replaceRecoveryCopy(copy, "one\n");
    replaceRecoveryCopy(copy, "two\n");
    EXPECT_EQ(TempDir::read(copy), "two\n");
    EXPECT_EQ(modeOf(copy), 0600u);
    const auto victim = dir.write("victim", "keep\n");
    fs::remove(copy);
    fs::create_symlink(victim, copy);
    replaceRecoveryCopy(copy, "three\n");
    EXPECT_EQ(TempDir::read(victim), "keep\n");
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_EQ(TempDir::read(copy), "three\n");
    EXPECT_EQ(copiesIn(dir.path().string()).size(), 2u);  // no temporary file left
}

}  // namespace
}  // namespace vemra
