// The file a signal handler writes (in place only when whole, only in a folder of the user's own) and the self-pipe.
#include "system/SignalSafeFile.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "system/SelfPipe.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr char kTemp[] = ".copy.tmp";

bool write(const SignalSafePath& where, const std::string& bytes) {
    SignalSafeFile out(where);
    if (!out.isOpen()) return false;
    out.put(bytes.data(), bytes.size());
    return out.commit();
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(SignalSafeFile, WritesEveryByteInPlaceInFoldersItMakes) {
    TempDir dir;
    SignalSafePath where;
    where.prepare(dir.file("a/b/copy.pas"), kTemp);
    EXPECT_STREQ(where.temp, dir.file("a/b/.copy.tmp").c_str());
    // More than the buffer holds, with every byte value.
    std::string bytes;
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(write(where, bytes));
    EXPECT_EQ(TempDir::read(dir.file("a/b/copy.pas")), bytes);
    EXPECT_EQ(modeOf(dir.file("a/b/copy.pas")), 0600u);
    EXPECT_EQ(modeOf(dir.file("a")), 0700u);
    EXPECT_FALSE(fs::exists(dir.file("a/b/.copy.tmp")));
}

TEST(SignalSafeFile, LeavesTheFileThereBeforeWhenItCannotWriteAWholeNewOne) {
    TempDir dir;
    const std::string copy = dir.write("copy.pas", "old\n");
    SignalSafePath where;
    where.prepare(copy, kTemp);
    {
        SignalSafeFile abandoned(where);  // a second fault while the bytes were gathered
        ASSERT_TRUE(abandoned.isOpen());
        abandoned.put("new", 3);
    }
    EXPECT_EQ(TempDir::read(copy), "old\n");
    EXPECT_FALSE(fs::exists(where.temp)) << "the temporary goes with it";

    // A link at the temporary's name is never written through.
    const std::string target = dir.write("target", "keep");
    fs::create_symlink(target, where.temp);
    EXPECT_FALSE(write(where, "new\n"));
    EXPECT_EQ(TempDir::read(target), "keep");
    EXPECT_EQ(TempDir::read(copy), "old\n");
}

TEST(SignalSafeFile, RefusesAFolderOthersCanEnterAndNamesTooLong) {
    TempDir dir;
    fs::create_directory(dir.file("open"));
    fs::permissions(dir.file("open"), fs::perms(0755));
    SignalSafePath where;
    where.prepare(dir.file("open/copy.pas"), kTemp);
    EXPECT_FALSE(write(where, "text\n"));
    EXPECT_FALSE(fs::exists(dir.file("open/copy.pas")));
    EXPECT_FALSE(fs::exists(dir.file("open/.copy.tmp")));

    where.prepare(dir.file(std::string(PATH_MAX, 'x')), kTemp);
    EXPECT_TRUE(where.empty());
    EXPECT_FALSE(write(where, "text\n"));
}

bool readable(const SelfPipe& pipe) {
    pollfd p{pipe.readEnd(), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

TEST(SelfPipe, APokeWakesTheReaderUntilDrainedAndKeepsErrno) {
    const SelfPipe pipe;
    ASSERT_TRUE(pipe.isOpen());
    EXPECT_FALSE(readable(pipe));
    errno = EINTR;
    // More pokes than the pipe holds never block the one who pokes.
    for (int i = 0; i < 100000; ++i) pipe.poke();
    EXPECT_EQ(errno, EINTR);
    EXPECT_TRUE(readable(pipe));
    pipe.drain();
    EXPECT_FALSE(readable(pipe));
}

}  // namespace
}  // namespace vemra
