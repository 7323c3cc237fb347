// Recovery copies: only text the file lacks, private files under the data folder, names safe to handle, the newest kept.
#include "system/RecoveryCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "system/Error.h"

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
        {crlf, "a\nb\n", false},                  // other breaks, same lines
        {crlf, "a\nb\nc\n", true},                // a line more
        {crlf, "a\n", true},                      // a line less
        {dir.file("missing.pas"), "a\n", true},   // no file holds it
        {dir.path().string(), "a\n", true},       // a folder cannot be read as the file
        {"", "a\n", true},                        // no name yet
        {"", " \n\t\n", false},                   // blanks only
        {crlf, "", false},                        // nothing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " / " + c.text);
        EXPECT_EQ(differsFromFile(c.file, c.text), c.differs);
    }
}

TEST(RecoveryCopy, NamesAreNeitherHiddenNorOptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/p/work/a b;$x.pas", "a b;$x.pas"}, {"/home/p/.hidden.pas", "hidden.pas"},
        {"-rf.pas", "rf.pas"},                       {"..-.x", "x"},
        {"", "без_имени.pas"},                       {"/home/p/...", "без_имени.pas"},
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

TEST(RecoveryCopy, TheFolderFollowsTheDataHomeAndAFolderThatCannotBeMadeIsAnError) {
    TempDir dir;
    test::ScopedEnvironment env;
    env.set("HOME", dir.path().string());
    // A relative data home is ignored, as if it were not set.
    env.set("XDG_DATA_HOME", "relative");
    EXPECT_EQ(recoveryFolder(), dir.file(".local/share/vemra/recovered"));
    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(recoveryFolder(), dir.file(".local/share/vemra/recovered"));

    env.set("XDG_DATA_HOME", dir.write("a file", "") + "/data");
    EXPECT_THROW(keepRecoveryCopy("", "text\n"), Error);
}

}  // namespace
}  // namespace vemra
