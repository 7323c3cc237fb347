// Writing every byte and creating new files: refusals, the mode, and nothing left behind after a failure.
#include "system/WriteAll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"
#include "system/Error.h"
#include "system/UniqueFd.h"

namespace vemra {
namespace {

using test::TempDir;

TEST(WriteAll, CreatesANewFileWithItsBytesAndMode) {
    TempDir dir;
    const std::string path = dir.file("new.txt");
    // The explicit length 4 keeps the leading NUL, where a plain C string would end, so the file
    // must hold 200004 bytes.
    const std::string bytes = std::string(200000, 'x') + std::string("\0end", 4);
    ASSERT_TRUE(createNewFile(path, bytes, 0600));
    EXPECT_EQ(TempDir::read(path), bytes);
    // A text in two pieces (the editor's, around its gap) is written as one.
    const std::string joined = dir.file("joined.txt");
    // Cut at 70000, the pieces hold 70000 and 130004 bytes.
    ASSERT_TRUE(
        createNewFile(joined, TextPieces(std::string_view(bytes).substr(0, 70000), std::string_view(bytes).substr(70000)), 0600));
    EXPECT_EQ(TempDir::read(joined), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(WriteAll, NeverWritesThroughAnExistingNameOrLink) {
    TempDir dir;
    const std::string old = dir.write("old.txt", "kept");
    EXPECT_FALSE(createNewFile(old, "new", 0600));
    EXPECT_EQ(TempDir::read(old), "kept");

    const std::string link = dir.file("link");
    // The link dangles: an open that followed it would create the target, which the check below
    // rules out.
    std::filesystem::create_symlink(dir.file("elsewhere"), link);
    EXPECT_FALSE(createNewFile(link, "new", 0600));
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));

    // A missing directory throws, whereas a name already taken returns false.
    EXPECT_THROW(createNewFile(dir.file("missing/x.txt"), "new", 0600), FileCreateError);
}

// A file size limit stops the write part way, as a full disk would.
TEST(WriteAll, AFileThatCannotBeFilledIsRemoved) {
    TempDir dir;
    const std::string path = dir.file("big.txt");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {
    }, previous{};
    // By default SIGXFSZ ends the process; once it is ignored, the write past the limit fails with
    // EFBIG instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit small = saved;
    // Only the soft limit drops. The hard one stays, so the saved value can be set again without
    // privileges.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    std::string what;
    try {
        createNewFile(path, std::string(5000, 'x'), 0600);
    } catch (const FileWriteError& e) {
        threw = true;
        what = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    // Checked after the limit is restored, since it binds the whole process, including any file
    // the test output goes to.
    EXPECT_TRUE(threw);
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WriteAll, ReportsTheSystemsReason) {
    UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full);
    // /dev/full refuses data with ENOSPC, and the error number comes back as the return value.
    EXPECT_EQ(writeAllBytes(full.get(), "abc", 3), ENOSPC);
    try {
        writeAll(full.get(), "abc", "/dev/full");
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_STREQ(e.what(), withReason("Не удалось записать файл \"/dev/full\"", ENOSPC).c_str());
    }
    // Zero bytes need no room, so this succeeds even here.
    EXPECT_EQ(writeAllBytes(full.get(), "", 0), 0);
}

}  // namespace
}  // namespace vemra
