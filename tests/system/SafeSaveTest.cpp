// Saving over a file: the old file survives a failure, and links and permissions are kept.
#include "system/SafeSave.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

ino_t inode(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

TEST(SafeSave, ReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto path = dir.write("a b;$x.pas", "old\r\n");
    ::chmod(path.c_str(), 0640);
    const auto before = inode(path);
    saveLinesSafely(path, {"program p;", "end."});
    EXPECT_EQ(TempDir::read(path), "program p;\nend.\n");
    EXPECT_NE(inode(path), before) << "expected a replace by rename";
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SafeSave, WritesThroughSymbolicLinksAndHardLinksInPlace) {
    TempDir dir;
    const auto target = dir.write("real.pas", "old\n");
    fs::create_symlink(target, dir.file("link.pas"));
    saveLinesSafely(dir.file("link.pas"), {"via link"});
    EXPECT_TRUE(fs::is_symlink(dir.file("link.pas")));
    EXPECT_EQ(TempDir::read(target), "via link\n");

    fs::create_hard_link(target, dir.file("second.pas"));
    saveLinesSafely(target, {"both names"});
    EXPECT_EQ(TempDir::read(dir.file("second.pas")), "both names\n");
}

TEST(SafeSave, ANewFileGetsTheUsualModeAndAMissingFolderTheCreateError) {
    TempDir dir;
    const mode_t old = ::umask(022);
    saveLinesSafely(dir.file("new.pas"), {"x"});
    ::umask(old);
    struct stat st {};
    ::stat(dir.file("new.pas").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    const auto missing = dir.file("gone/x.pas");
    try {
        saveLinesSafely(missing, {"x"});
        FAIL();
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to create file \"" + missing + "\": No such file or directory");
    }
    EXPECT_THROW(saveLinesSafely("", {"x"}), FileCreateError);
}

// A small tmpfs that the test mounts and fills, as a full disk or quota would be.
class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0 || ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount(dir_.path().c_str());
    }
    TempDir dir_;
    bool mounted_ = false;
};

TEST_F(FullDisk, AFailedSaveLeavesTheOldFileWhole) {
    const auto path = dir_.write("pupil.pas", "program kept;\n");
    // Fill the rest of the file system.
    const std::string block(4096, 'x');
    FILE* filler = std::fopen(dir_.file("filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);

    try {
        saveFileSafely(path, std::string(32 * 1024, 'y'));
        FAIL() << "a save onto a full disk was reported as success";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempDir::read(path), "program kept;\n");
    for (const auto& e : fs::directory_iterator(dir_.path()))
        EXPECT_TRUE(e.path().filename() == "pupil.pas" || e.path().filename() == "filler") << e.path();
}

}  // namespace
}  // namespace vemra
