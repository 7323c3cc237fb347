// Which files count as an earlier compile's program and are removed, and which always stay.
#include "running/OldProgram.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"
#include "support/ToolBin.h"
#include "system/Error.h"

namespace vemra::running {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A real program as a compiler leaves one: a copy of a system ELF file.
void putProgram(const std::string& path, fs::perms perms = fs::perms(0755)) {
    // The source's mode comes along with the copy, so the wanted mode is set afterwards; being a
    // chmod, it is not cut down by the umask.
    fs::copy_file(test::systemProgram("true"), path, fs::copy_options::overwrite_existing);
    fs::permissions(path, perms);
}

void putText(const TempDir& dir, const std::string& name, const std::string& bytes, fs::perms perms) {
    fs::permissions(dir.write(name, bytes), perms);
}

TEST(OldProgram, OnlyAnExecutableElfFileIsRemoved) {
    TempDir dir;
    putProgram(dir.file("program"));
    putProgram(dir.file("not executable"), fs::perms(0644));
    putText(dir, "script", "#!/bin/sh\necho mine\n", fs::perms(0755));
    // Three bytes, one short of the four-byte ELF mark. The literal is split because E is a hex
    // digit and would otherwise be read as part of the \x7f escape.
    putText(dir, "short",
            "\x7f"
            "EL",
            fs::perms(0755));
    putText(dir, "empty", "", fs::perms(0755));
    fs::create_directory(dir.file("folder"));
    fs::permissions(dir.file("folder"), fs::perms(0755));
    putProgram(dir.file("target"));
    fs::create_symlink(dir.file("target"), dir.file("link"));
    // Opening a FIFO for reading normally waits for a writer, so a check that simply opened this
    // entry would hang here.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0755), 0);

    EXPECT_TRUE(removeOldProgram(dir.file("program")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("program"))));
    for (const char* kept : {"not executable", "script", "short", "empty", "folder", "link", "fifo", "missing", ""}) {
        SCOPED_TRACE(kept);
        // Taken beforehand because "missing" does not exist at the start either: the rule tested
        // is "unchanged", not "present". symlink_status looks at the link itself and not at its
        // target.
        const bool existed = fs::exists(fs::symlink_status(dir.file(kept)));
        // The last name stands for an empty path, which dir.file("") would not necessarily give.
        EXPECT_FALSE(removeOldProgram(*kept ? dir.file(kept) : std::string()));
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.file(kept))), existed);
    }
    EXPECT_TRUE(fs::exists(dir.file("target"))) << "a link's target is never touched";
}

// A program that qualifies but cannot be removed is reported: compiling on
// would leave it to be run as the new one. Checked as an unprivileged user,
// since root may remove anything.
TEST(OldProgram, AProgramThatCannotBeRemovedIsReported) {
    TempDir dir;
    // The child may run as another user and needs search permission on this folder to reach the
    // program at all.
    fs::permissions(dir.path(), fs::perms(0755));
    const std::string folder = dir.file("locked");
    fs::create_directory(folder);
    const std::string program = folder + "/first";
    putProgram(program);
    // Unlinking needs write permission on the folder, not on the file. With 0555 the program can
    // still be found and read but not removed.
    fs::permissions(folder, fs::perms(0555));

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // Dropping root cannot be undone, so it happens in a child, and the parent keeps its rights
    // for the rest of the test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // Groups go first and the user id last: once the user id is dropped, the process may no
        // longer change its groups. _exit leaves without running the parent's copied destructors
        // or exit handlers.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string message = "(nothing thrown)";
        try {
            removeOldProgram(program);
        } catch (const InOutError& e) {
            message = e.what();
        }
        const ssize_t written = ::write(report[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 4);
    }
    ::close(report[1]);
    std::string message;
    char buffer[256];
    // read returns 0 only when every write end is closed, which is why the parent closed its own
    // copy before this loop.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
    EXPECT_EQ(message, "Не удалось удалить файл \"" + program + "\": Permission denied");
    EXPECT_TRUE(fs::exists(program));
    // Gives write permission back, since without it only root could delete what the folder holds.
    fs::permissions(folder, fs::perms(0755));
}

}  // namespace
}  // namespace vemra::running
