// Writing a file from a signal handler: fixed buffers, raw system calls, the temporary renamed into place.
#include "system/SignalSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "system/WriteAll.h"

namespace vemra {
namespace {

// The writing buffer: bytes are gathered here and written in large pieces.
char buffer[1 << 16];

// mkdir -p of the folder of `path`, mode 0700.
void makeFoldersOf(const char* path) {
    char part[PATH_MAX];
    const size_t n = std::strlen(path);
    for (size_t at = 1; at < n; ++at) {
        if (path[at] != '/') continue;
        std::memcpy(part, path, at);
        part[at] = '\0';
        ::mkdir(part, 0700);
    }
}

// Whether the folder of `path` is a real folder of this user that others cannot enter.
bool ownFolderOf(const char* path) {
    char folder[PATH_MAX];
    const char* slash = std::strrchr(path, '/');
    if (!slash || slash == path) return false;
    const size_t n = static_cast<size_t>(slash - path);
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    struct stat st {};
    return ::lstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

void SignalSafePath::prepare(const std::string& name, const char* tempName) noexcept {
    path[0] = temp[0] = '\0';
    if (name.size() >= PATH_MAX) return;
    std::memcpy(path, name.c_str(), name.size() + 1);
    const char* slash = std::strrchr(path, '/');
    const size_t folder = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    const size_t tempSize = std::strlen(tempName) + 1;
    if (folder + tempSize > PATH_MAX) return;
    std::memcpy(temp, path, folder);
    std::memcpy(temp + folder, tempName, tempSize);
}

SignalSafeFile::SignalSafeFile(const SignalSafePath& where) noexcept : where_(where) {
    if (where_.empty()) return;
    makeFoldersOf(where_.path);
    if (!ownFolderOf(where_.path)) return;
    fd_ = UniqueFd(::open(where_.temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
}

SignalSafeFile::~SignalSafeFile() {
    if (!fd_) return;  // never opened, or closed by commit()
    fd_.reset();
    ::unlink(where_.temp);
}

void SignalSafeFile::put(const char* data, size_t size) noexcept {
    while (size > 0 && ok()) {
        if (used_ == sizeof buffer) flush();
        const size_t take = size < sizeof buffer - used_ ? size : sizeof buffer - used_;
        std::memcpy(buffer + used_, data, take);
        used_ += take;
        data += take;
        size -= take;
    }
}

void SignalSafeFile::flush() noexcept {
    ok_ = ok_ && writeAllBytes(fd_.get(), buffer, used_) == 0;
    used_ = 0;
}

bool SignalSafeFile::commit() noexcept {
    if (!fd_) return false;
    flush();
    if (fd_.close() != 0 || !ok_) {
        ::unlink(where_.temp);
        return false;
    }
    return ::rename(where_.temp, where_.path) == 0;
}

}  // namespace vemra
