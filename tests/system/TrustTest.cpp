// The trust rule and the program's own files on a shared install, judged as an unprivileged user.
#include "system/Trust.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/AsNobody.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "system/Error.h"
#include "system/FpcInstallation.h"
#include "system/ProgramFiles.h"
#include "system/SafeSave.h"
#include "system/TextFile.h"

namespace vemra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Another unprivileged user than the one the checks run as.
constexpr uid_t kOtherUser = 61002;

// Throws a message naming `what` when `ok` is false, so a child reports it.
void expect(bool ok, const std::string& what) {
    // Checks inside asNobody go through this function because a gtest failure recorded in a child
    // process would not reach the parent. asNobody returns the message of what was thrown, or ""
    // when nothing was, and the callers compare with that. The first failure ends the remaining
    // checks of that child.
    if (!ok) throw Error("failed: " + what);
}

mode_t modeOf(const std::string& path) {
    // Zeroed first, so a failed lstat gives mode 0, which no caller expects. lstat looks at a link
    // itself and not at its target, and 07777 keeps the sticky and set-id bits.
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(Trust, OnlyFilesNobodyElseCanChangeAreRead) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    // A file is read when its owner is root or the reader and neither group nor others may write
    // it. others.ini fails on its owner alone although its mode is 0644, as an owner can always
    // change the file.
    const struct {
        const char* name;
        uid_t owner;  // nobody's uid is put in where this is 1
        mode_t mode;
        bool trusted;
    } cases[] = {
        {"roots.ini", 0, 0644, true},
        {"own.ini", 1, 0600, true},
        {"own-public.ini", 1, 0644, true},
        {"others.ini", kOtherUser, 0644, false},
        {"roots-group-writable.ini", 0, 0664, false},
        {"own-world-writable.ini", 1, 0666, false},
        // nobody's group is not a private group of its own
        {"own-group-writable.ini", 1, 0664, false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write(c.name, "[System]\n");
        // Giving files away needs root, so the test stops here when run as an ordinary user. All
        // files get nobody's group, so 0664 really lets members of that group write.
        ASSERT_EQ(::chown(path.c_str(), c.owner == 1 ? test::nobodyUid() : c.owner, test::nobodyGid()), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    }
    // A link that another user planted leads to that user's file: the file is judged.
    fs::create_symlink(dir.file("others.ini"), dir.file("link-to-others.ini"));
    EXPECT_EQ(test::asNobody([&] {
                  for (const auto& c : cases) {
                      const TrustedRead read = readTrustedFile(dir.file(c.name));
                      expect(read.result == (c.trusted ? TrustedRead::Result::Read : TrustedRead::Result::Untrusted), c.name);
                      // Checked both ways: a trusted file must bring its content, and an untrusted
                      // one must not hand it over beside the result.
                      expect(c.trusted == (read.bytes == "[System]\n"), std::string(c.name) + " bytes");
                  }
                  expect(readTrustedFile(dir.file("link-to-others.ini")).result == TrustedRead::Result::Untrusted, "the link");
                  // Missing is kept apart from Untrusted, so a caller can tell a file that is not
                  // there from one that was refused.
                  expect(readTrustedFile(dir.file("missing.ini")).result == TrustedRead::Result::Missing, "missing");
              }),
              "");
}

TEST(Trust, AProgramOrItsFolderThatOthersCanChangeIsNotRun) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    fs::create_directories(dir.file("shared"));
    ::chmod(dir.file("shared").c_str(), 0777);
    // The sticky bit in 01777 lets only the owner of a file, the owner of the folder or root
    // rename or delete it. A program here cannot be swapped by another user, unlike one in
    // "shared" with 0777.
    fs::create_directories(dir.file("tmp"));
    ::chmod(dir.file("tmp").c_str(), 01777);
    const std::string roots = dir.write("fpc", "#!/bin/sh\n");
    ::chmod(roots.c_str(), 0755);
    // Stands in root's folder with mode 0755, so the owner is the only thing wrong with it.
    const std::string planted = dir.write("planted", "#!/bin/sh\n");
    ::chown(planted.c_str(), kOtherUser, kOtherUser);
    ::chmod(planted.c_str(), 0755);
    // The file itself passes, being root's with 0755; the folder is at fault, since anyone could
    // put another file in its place.
    const std::string inShared = dir.write("shared/fpc", "#!/bin/sh\n");
    ::chmod(inShared.c_str(), 0755);
    const std::string inSticky = dir.write("tmp/first", "#!/bin/sh\n");
    ::chmod(inSticky.c_str(), 0755);
    EXPECT_EQ(test::asNobody([&] {
                  // untrustedProgram returns nothing when the program may run and otherwise a text
                  // naming the file or folder at fault.
                  expect(!untrustedProgram(roots), "root's program in root's folder");
                  expect(!untrustedProgram(inSticky), "a program in a sticky folder");
                  expect(!untrustedProgram(dir.file("missing")), "a missing program is for its caller");
                  const auto other = untrustedProgram(planted);
                  expect(other && other->find(planted) != std::string::npos, "another user's program");
                  const auto folder = untrustedProgram(inShared);
                  expect(folder && folder->find(dir.file("shared")) != std::string::npos, "a folder anyone writes");
                  // The one place every check and build finds its compiler.
                  expect(findCompiler(dir.path().string(), "") == roots, "fpc_path of root's compiler");
                  // The refusal arrives as an empty path, not as an exception.
                  expect(findCompiler(dir.file("shared"), "").empty(), "fpc_path of a folder anyone writes");
              }),
              "");
}

TEST(Trust, SavesOfTheProgramsFilesNeverGoThroughAnotherUsersLink) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    // The folder is open to all and this file is writable by all, so a save that simply followed
    // the link would succeed. The refusal must come from the ownership check and not from missing
    // permissions.
    const std::string victim = dir.write("profile", "PATH=/usr/bin\n");
    ::chown(victim.c_str(), kOtherUser, kOtherUser);
    ::chmod(victim.c_str(), 0666);  // even a file the user could write
    fs::create_symlink(victim, dir.file("fpc.ini"));
    // Opening this link to create a file would make "not-yet" where it points, so the absence of
    // that file is checked after the save.
    fs::create_symlink(dir.file("not-yet"), dir.file("key_pas.ini"));  // root's link leading nowhere yet
    const std::string own = dir.write("own.ini", "old\n");
    ::chown(own.c_str(), test::nobodyUid(), test::nobodyGid());
    // The link needs its owner changed separately, with lchown, because chown would follow it and
    // change own.ini instead.
    fs::create_symlink(own, dir.file("own-link.ini"));
    ::lchown(dir.file("own-link.ini").c_str(), test::nobodyUid(), test::nobodyGid());

    const std::string refused = test::asNobody([&] { saveProgramFileSafely(dir.file("fpc.ini"), "[System]\n"); });
    EXPECT_NE(refused.find("Unable to create file \"" + dir.file("fpc.ini") + "\""), std::string::npos) << refused;
    // The content is compared as well as the message, since a save could truncate the file first
    // and fail afterwards.
    EXPECT_EQ(TempDir::read(victim), "PATH=/usr/bin\n");
    EXPECT_FALSE(test::asNobody([&] { saveProgramFileSafely(dir.file("key_pas.ini"), "begin\n"); }).empty());
    EXPECT_FALSE(fs::exists(dir.file("not-yet")));
    // The user's own link to the user's own file is kept and written through.
    EXPECT_EQ(test::asNobody([&] { saveProgramFileSafely(dir.file("own-link.ini"), "new\n"); }), "");
    EXPECT_EQ(TempDir::read(own), "new\n");
    // Replacing the link by renaming a new file over it would leave the right bytes under this
    // name but break the link, so both ends are checked.
    EXPECT_TRUE(fs::is_symlink(dir.file("own-link.ini")));
}

TEST(ProgramFiles, AFolderOfTheUsersOwnKeepsEverythingBesideTheProgram) {
    TempDir dir;
    // The slash at the end is part of the value: file names are appended to it directly.
    const std::string prog = dir.path().string() + "/";
    const ProgramFiles files(prog);
    EXPECT_TRUE(files.besideProgram());
    EXPECT_EQ(files.writePath("fpc.ini", ProgramFiles::Kind::Settings), prog + "fpc.ini");
    EXPECT_EQ(files.writePath("first.pas", ProgramFiles::Kind::Data), prog + "first.pas");
    // A single place to read from, since nothing is kept in the user's own folders in this case.
    EXPECT_EQ(files.readPaths("key_pas.ini", ProgramFiles::Kind::Settings), std::vector<std::string>{prog + "key_pas.ini"});
}

TEST(ProgramFiles, ASharedFolderSendsWritesToTheUsersOwnFoldersAndReadsThemFirst) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    // Each folder fails for nobody in its own way: root's and closed, root's but open to a group,
    // another user's, and nobody's own but open to all. In 03775 the leading 3 is set-group-id
    // plus sticky, so even the sticky bit does not make a shared folder the user's own.
    const struct {
        const char* name;
        uid_t owner;  // 1: nobody
        mode_t mode;
    } folders[] = {
        {"roots", 0, 0755},
        {"old-lab", 0, 03775},  // root's, a group may create files
        {"others", kOtherUser, 0755},
        {"own-open", 1, 0777},  // the user's, but anyone may write
    };
    for (const auto& f : folders) {
        fs::create_directories(dir.file(f.name));
        ::chown(dir.file(f.name).c_str(), f.owner == 1 ? test::nobodyUid() : f.owner, 0);
        ::chmod(dir.file(f.name).c_str(), f.mode);
    }
    // Handed to nobody so that the child can create the folders below it; nothing but "home"
    // exists yet.
    fs::create_directories(dir.file("home"));
    ::chown(dir.file("home").c_str(), test::nobodyUid(), test::nobodyGid());
    test::ScopedEnvironment env;
    // Covers both ways to find a folder: without XDG_CONFIG_HOME the settings go to .config under
    // HOME, while XDG_DATA_HOME is set and used as it stands.
    env.set("HOME", dir.file("home"));
    env.unset("XDG_CONFIG_HOME");
    env.set("XDG_DATA_HOME", dir.file("home/data"));
    EXPECT_EQ(test::asNobody([&] {
                  for (const auto& f : folders) {
                      const ProgramFiles files(dir.file(f.name) + "/");
                      expect(!files.besideProgram(), f.name);
                      expect(files.writePath("fpc.ini", ProgramFiles::Kind::Settings) == dir.file("home/.config/vemra/fpc.ini"),
                             std::string(f.name) + " settings");
                      expect(files.writePath("first.pas", ProgramFiles::Kind::Data) == dir.file("home/data/vemra/first.pas"),
                             std::string(f.name) + " data");
                      // The user's copy comes first, so settings saved there win over those beside
                      // the program, which still serve when the user has none.
                      expect(files.readPaths("fpc.ini", ProgramFiles::Kind::Settings) ==
                                 std::vector<std::string>{dir.file("home/.config/vemra/fpc.ini"), dir.file(f.name) + "/fpc.ini"},
                             std::string(f.name) + " read order");
                  }
              }),
              "");
    // writePath made these folders in the child, and 0700 keeps other users out of them.
    EXPECT_EQ(modeOf(dir.file("home/.config/vemra")), 0700u);
    EXPECT_EQ(modeOf(dir.file("home/data/vemra")), 0700u);
}

TEST(ProgramFiles, AUserFolderAnotherUserPlantedIsRefused) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    fs::create_directories(dir.file("home/.config"));
    // Opened to everyone below, so writing through the planted link would work; only a check of
    // the user folder itself can refuse it.
    fs::create_directories(dir.file("elsewhere"));
    ::chmod(dir.file("elsewhere").c_str(), 0777);
    ::chown(dir.file("home").c_str(), test::nobodyUid(), test::nobodyGid());
    ::chmod(dir.file("home/.config").c_str(), 0777);  // a slip that lets others plant a link
    fs::create_symlink(dir.file("elsewhere"), dir.file("home/.config/vemra"));
    test::ScopedEnvironment env;
    env.set("HOME", dir.file("home"));
    env.unset("XDG_CONFIG_HOME");
    // The program's folder is root's with mode 0755, so writePath turns to the user's folder and
    // meets the link there. The exception comes back as text.
    const std::string refused =
        test::asNobody([&] { ProgramFiles(dir.path().string() + "/").writePath("fpc.ini", ProgramFiles::Kind::Settings); });
    // The message has to name the folder at fault, so that the user knows what to look at.
    EXPECT_NE(refused.find(dir.file("home/.config/vemra")), std::string::npos) << refused;
}

}  // namespace
}  // namespace vemra
