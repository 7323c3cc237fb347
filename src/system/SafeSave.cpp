// Replace-by-rename saving, with an in-place fallback where renaming would lose something.
#include "system/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "system/Error.h"
#include "system/Paths.h"
#include "system/Trust.h"
#include "system/UniqueFd.h"
#include "system/WriteAll.h"

namespace vemra {
namespace {

// Removes the temporary file unless the rename took it over.
class TempFile {
public:
    explicit TempFile(std::string path) : path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

[[noreturn]] void createFailed(const std::string& path, int err) {
    throw FileCreateError(withReason("Unable to create file \"" + path + "\"", err));
}

// A file the user may not write must not be replaced by rename either, which
// needs only the folder's permission. Opening it for writing, without
// truncating, asks exactly what an in-place write would ask: the mode, ACLs,
// a read-only mount, an immutable flag.
void checkWritable(const std::string& path, const std::string& shownName) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) createFailed(shownName, errno);
}

// Writes over the old file in place, for names whose file cannot be replaced.
// The new length is reserved first, so a disk that cannot hold the text fails
// before a byte of the old file changes; only then are the bytes written and
// the file cut to their length.
void writeInPlace(const std::string& file, std::string_view bytes, const std::string& path) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd) createFailed(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) createFailed(path, errno);
    const auto size = static_cast<off_t>(bytes.size());
    if (S_ISREG(st.st_mode) && size > 0) {
        const int err = ::posix_fallocate(fd.get(), 0, size);
        // File systems without reservation (EOPNOTSUPP) still get the write.
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) {
            // The old bytes are untouched; give back any tail the reservation added.
            if (::ftruncate(fd.get(), st.st_size) != 0) std::fprintf(stderr, "vemra: %s kept a reserved tail\n", path.c_str());
            throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", err));
        }
    }
    writeAll(fd.get(), bytes, path);
    if (S_ISREG(st.st_mode) && ::ftruncate(fd.get(), size) != 0)
        throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", errno));
    // Some file systems (NFS, quotas) report a failed write only at close.
    if (fd.close() != 0) throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", errno));
}

// Tries the rename route for the regular file (or new name) `path`; returns
// false (having changed nothing) where it cannot keep what the user has, so
// the caller writes in place instead. `shownName` is the name the user saved
// to, which messages carry.
bool replaceByRename(const std::string& path, std::string_view bytes, const std::string& shownName) {
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return false;
    if (!exists && errno != ENOENT) return false;

    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tmpl = dir + "." + base + ".vemra-XXXXXX";
    UniqueFd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (!fd) {
        // A folder that takes no new files from us may still let us write the
        // file itself; any other failure (a full disk) would fail in place too,
        // after truncating, so it is reported here with the old file untouched.
        if (errno == EACCES || errno == EPERM) return false;
        createFailed(shownName, errno);
    }
    TempFile temp(tmpl);

    if (exists) {
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) return false;
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return false;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd.get(), 0666 & ~mask) != 0) return false;
    }
    writeAll(fd.get(), bytes, shownName);
    if (::fsync(fd.get()) != 0 || fd.close() != 0)
        throw FileWriteError(withReason("Не удалось записать файл \"" + shownName + "\"", errno));
    if (::rename(temp.path().c_str(), path.c_str()) != 0) createFailed(shownName, errno);
    temp.release();
    // Make the rename itself durable; a failure here loses nothing already written.
    UniqueFd dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd) ::fsync(dirFd.get());
    return true;
}

// Where a symbolic link leads, so its target is replaced and the link kept;
// empty when the link leads nowhere yet.
std::string linkTarget(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

void saveFileSafely(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') {
        writeFileBytes(path, bytes);  // fails with the system's own reason
        return;
    }
    // A symbolic link stays: the file it leads to is what gets replaced.
    std::string file = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const std::string target = linkTarget(path);
        // A link that leads nowhere yet: writing through it creates the file.
        if (target.empty()) return writeInPlace(path, bytes, path);
        file = target;
    }
    // Refused exactly where an in-place write would be, before anything changes.
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) checkWritable(file, path);
    if (!replaceByRename(file, bytes, path)) writeInPlace(file, bytes, path);
}

void saveLinesSafely(const std::string& path, const Lines& lines) { saveFileSafely(path, joinLinesLf(lines)); }

void saveProgramFileSafely(const std::string& path, std::string_view bytes) {
    refuseForeignLink(path);
    saveFileSafely(path, bytes);
}

void saveProgramLinesSafely(const std::string& path, const Lines& lines) { saveProgramFileSafely(path, joinLinesLf(lines)); }

}  // namespace vemra
