// Path pieces, file existence and the current directory.
#include "system/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

using test::TempDir;

// Both functions cut at the last slash, and a path without one gives "" twice. The root keeps its
// slash even in the second form: "/prog" gives "/", not "".
TEST(Paths, DirectoryParts) {
    struct Case {
        const char* path;
        const char* with;
        const char* without;
    } cases[] = {
        {"/opt/edit/prog", "/opt/edit/", "/opt/edit"},
        {"/prog", "/", "/"},
        {"prog", "", ""},
        {"a/b.pas", "a/", "a"},
        {"/opt/edit/", "/opt/edit/", "/opt/edit"},
        {"", "", ""},
        {"/a b/$x;'y'/f.pas", "/a b/$x;'y'/", "/a b/$x;'y'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dirWithSeparator(c.path), c.with) << c.path;
        EXPECT_EQ(dirWithoutSeparator(c.path), c.without) << c.path;
    }
}

TEST(Paths, ProgramPathIsTheRunningFile) {
    const auto path = programPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // On Linux this link leads to the running executable, which gives an answer independent of
    // programPath().
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_TRUE(fileExists(path));
}

class CurrentDir : public testing::Test {
protected:
    std::string saved_ = currentDir();
    TempDir dir_;
    // The current directory belongs to the whole process, so later tests would inherit a change.
    // This body runs before the members are destroyed, so the process has left dir_ by then.
    ~CurrentDir() override { changeDir(saved_); }
};

TEST_F(CurrentDir, FileExistenceFollowsLinksAndTheCurrentDirectory) {
    const auto file = dir_.write("a b.pas", "x");
    std::filesystem::create_symlink(file, dir_.file("link.pas"));
    // The link itself exists but its target was never made, so a check that follows links must say
    // no.
    std::filesystem::create_symlink(dir_.file("gone"), dir_.file("dangling.pas"));
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(fileExists(dir_.file("link.pas")));
    EXPECT_FALSE(fileExists(dir_.file("dangling.pas")));
    EXPECT_FALSE(fileExists(dir_.path().string()));
    EXPECT_FALSE(fileExists(""));
    // The same relative name is asked for before and after changeDir(), so only the current
    // directory can turn the answer to true.
    EXPECT_FALSE(fileExists("a b.pas"));
    changeDir(dir_.path().string());
    EXPECT_TRUE(fileExists("a b.pas"));
}

TEST_F(CurrentDir, ChangingDirectory) {
    changeDir(dir_.path().string());
    EXPECT_EQ(currentDir(), std::filesystem::canonical(dir_.path()).string());
    // An empty path is accepted and leaves the directory as it is, with no exception.
    changeDir("");
    EXPECT_EQ(currentDir(), std::filesystem::canonical(dir_.path()).string());
    const auto missing = dir_.file("gone");
    try {
        changeDir(missing);
        FAIL() << "changed into a missing directory";
    } catch (const InOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось перейти в папку \"" + missing + "\": No such file or directory");
    }
    // A failed change must leave the process where it was.
    EXPECT_EQ(currentDir(), std::filesystem::canonical(dir_.path()).string());
}

}  // namespace
}  // namespace vemra
