// Replace-by-rename saving, with an in-place fallback where renaming would lose something.
#include "system/SafeSave.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/Error.h"
#include "system/Paths.h"
#include "system/UniqueFd.h"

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

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw FileWriteError(withReason("Unable to write file \"" + path + "\"", errno));
        }
        done += static_cast<size_t>(put);
    }
}

// Tries the rename route; returns false (having changed nothing) where it
// cannot keep what the user has, so the caller writes in place instead.
bool replaceByRename(const std::string& path, std::string_view bytes) {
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
        throw FileCreateError(withReason("Unable to create file \"" + path + "\"", errno));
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
    writeAll(fd.get(), bytes, path);
    if (::fsync(fd.get()) != 0 || fd.close() != 0)
        throw FileWriteError(withReason("Unable to write file \"" + path + "\"", errno));
    if (::rename(temp.path().c_str(), path.c_str()) != 0)
        throw FileCreateError(withReason("Unable to create file \"" + path + "\"", errno));
    temp.release();
    // Make the rename itself durable; a failure here loses nothing already written.
    UniqueFd dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd) ::fsync(dirFd.get());
    return true;
}

}  // namespace

void saveFileSafely(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') {
        writeFileBytes(path, bytes);  // fails with the system's own reason
        return;
    }
    if (!replaceByRename(path, bytes)) writeFileBytes(path, bytes);
}

void saveLinesSafely(const std::string& path, const Lines& lines) { saveFileSafely(path, joinLinesLf(lines)); }

}  // namespace vemra
