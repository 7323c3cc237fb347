// Saving over a file: the old file survives a failure, and links and permissions are kept.
#include "system/SafeSave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/AsNobody.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Reads the file's identity: a replace by rename puts another inode under the name, while writing
// in place keeps the old one. stat follows symbolic links, so a link gives its target's inode.
ino_t inode(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

TEST(SafeSave, ReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    // The name holds a space, a semicolon and a dollar sign, and the text a CRLF break, while the
    // save is expected to write plain LF after each line.
    const auto path = dir.write("a b;$x.pas", "old\r\n");
    ::chmod(path.c_str(), 0640);
    const auto before = inode(path);
    saveLinesSafely(path, {"program p;", "end."});
    EXPECT_EQ(TempDir::read(path), "program p;\nend.\n");
    // In a replace by rename both files exist until the rename, so the new one cannot get the old
    // number by reuse.
    EXPECT_NE(inode(path), before) << "expected a replace by rename";
    struct stat st {};
    ::stat(path.c_str(), &st);
    // 0640 is not what a fresh file gets under the common umask 022 (0644), so a mode that was not
    // carried over shows here.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SafeSave, KeepsSymbolicLinksAndHardLinks) {
    TempDir dir;
    // The target lives in another folder than the link, so the two places a save could work in are
    // distinct.
    TempDir elsewhere;
    const auto target = elsewhere.write("real.pas", "old\n");
    const auto before = inode(target);
    fs::create_symlink(target, dir.file("link.pas"));
    saveLinesSafely(dir.file("link.pas"), {"via link"});
    // A rename onto the link's own name would have left a regular file here.
    EXPECT_TRUE(fs::is_symlink(dir.file("link.pas")));
    EXPECT_EQ(TempDir::read(target), "via link\n");
    EXPECT_NE(inode(target), before) << "the link's target is replaced by rename in its own folder";

    // From here the file has two names. A rename would move only one to the new text and leave
    // "via link" under second.pas, so this save has to write in place.
    fs::create_hard_link(target, dir.file("second.pas"));
    saveLinesSafely(target, {"both names"});
    EXPECT_EQ(TempDir::read(dir.file("second.pas")), "both names\n");
}

TEST(SafeSave, ANewFileGetsTheUsualModeAndAMissingFolderTheCreateError) {
    TempDir dir;
    // The umask belongs to the whole process, so it is fixed for this one save and put back at
    // once: 0666 without 022 gives 0644.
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
        // The message names the file asked for, not any temporary one.
        EXPECT_EQ(std::string(e.what()), "Unable to create file \"" + missing + "\": No such file or directory");
    }
    EXPECT_THROW(saveLinesSafely("", {"x"}), FileCreateError);
}

TEST(SafeSave, AFileThePupilMayNotWriteIsRefusedAndLeftAlone) {
    TempDir dir;
    // Anyone may create and rename files in this folder, so only the mode of the file itself can
    // stand in the way.
    fs::permissions(dir.path(), fs::perms::all);
    ASSERT_EQ(::chown(dir.path().c_str(), test::nobodyUid(), test::nobodyGid()), 0);
    const auto task = dir.write("task.pas", "program task;\n");
    ASSERT_EQ(::chown(task.c_str(), test::nobodyUid(), test::nobodyGid()), 0);
    ::chmod(task.c_str(), 0444);
    const auto before = inode(task);
    // The folder would allow a rename; the file's own mode must decide.
    EXPECT_EQ(test::asNobody([&] { saveLinesSafely(task, {"replaced"}); }),
              "Unable to create file \"" + task + "\": Permission denied");
    EXPECT_EQ(TempDir::read(task), "program task;\n");
    EXPECT_EQ(inode(task), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A small tmpfs that the test mounts and fills, as a full disk or quota would be.
class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (!disk_.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    // Fills the rest of the file system.
    void fill() { ASSERT_TRUE(disk_.fill()); }
    // Declared before disk_, so the folder exists when the disk is set up on it and outlives it on
    // destruction.
    TempDir dir_;

private:
    // The test:: prefix is needed, since plain FullDisk inside this class names the fixture
    // itself.
    test::FullDisk disk_{dir_.path().string()};
};

TEST_F(FullDisk, AFailedSaveLeavesTheOldFileWhole) {
    const auto path = dir_.write("pupil.pas", "program kept;\n");
    fill();

    try {
        // 32768 bytes cannot fit in the space of the 14 old ones, so the save needs room the full
        // disk lacks.
        saveFileSafely(path, std::string(32 * 1024, 'y'));
        FAIL() << "a save onto a full disk was reported as success";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempDir::read(path), "program kept;\n");
    for (const auto& e : fs::directory_iterator(dir_.path()))
        EXPECT_TRUE(e.path().filename() == "pupil.pas" || e.path().filename() == "filler") << e.path();
}

// Where the file must be written in place (other hard links, a folder that
// takes no new files) or is reached through a symbolic link, a full disk must
// still fail before the old text changes.
TEST_F(FullDisk, SavesThatCannotRenameStillLeaveTheOldFileWhole) {
    const auto pupil = dir_.write("pupil.pas", "program kept;\n");
    fs::create_hard_link(pupil, dir_.file("second name.pas"));
    const auto linked = dir_.write("linked.pas", "program linked;\n");
    // The link sits outside the small disk, so only its target is short of space.
    TempDir links;
    fs::create_symlink(linked, links.file("link.pas"));
    fs::create_directory(dir_.file("locked"));
    const auto own = dir_.write("locked/own.pas", "program own;\n");
    ASSERT_EQ(::chown(own.c_str(), test::nobodyUid(), test::nobodyGid()), 0);
    fs::permissions(dir_.path(), fs::perms::all);
    ::chmod(dir_.file("locked").c_str(), 0755);  // the pupil may write the file, not the folder
    // Filling comes last, because the files and folders above need room themselves.
    fill();

    const std::string big(32 * 1024, 'y');
    // saveAs is the name given to the save and file the one read back; they differ only for the
    // symbolic link. asPupil is set where folder permissions must count, since root passes over
    // them.
    struct Case {
        const char* what;
        std::string saveAs, file, old;
        bool asPupil;
    } cases[] = {
        {"hard link", pupil, pupil, "program kept;\n", false},
        {"symbolic link", links.file("link.pas"), linked, "program linked;\n", false},
        {"folder without write permission", own, own, "program own;\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        if (c.asPupil) {
            error = test::asNobody([&] { saveFileSafely(c.saveAs, big); });
        } else {
            try {
                saveFileSafely(c.saveAs, big);
            } catch (const Error& e) {
                error = e.what();
            }
        }
        // A save that wrongly succeeds leaves the error empty, and the search fails on that too.
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(TempDir::read(c.file), c.old);
    }
    EXPECT_TRUE(fs::is_symlink(links.file("link.pas")));
}

}  // namespace
}  // namespace vemra
