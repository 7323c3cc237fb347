// Writing every byte to a descriptor, and creating a new file that holds given bytes.
#include "system/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "system/Error.h"
#include "system/UniqueFd.h"

namespace vemra {

int writeAllBytes(int fd, const char* data, size_t size) noexcept {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing would take nothing forever.
        if (put <= 0) return put < 0 ? errno : EIO;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return 0;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    if (const int err = writeAllBytes(fd, bytes.data(), bytes.size()); err != 0)
        throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", err));
}

bool createNewFile(const std::string& path, TextPieces bytes, mode_t mode) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd) {
        if (errno == EEXIST) return false;
        throw FileCreateError(withReason("Unable to create file \"" + path + "\"", errno));
    }
    int err = writeAllBytes(fd.get(), bytes.first.data(), bytes.first.size());
    if (err == 0) err = writeAllBytes(fd.get(), bytes.second.data(), bytes.second.size());
    // Some file systems (NFS, quotas) report a failed write only at close.
    if (fd.close() != 0 && err == 0) err = errno;
    if (err != 0) {
        // A half-written file would pass for a whole one.
        ::unlink(path.c_str());
        throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", err));
    }
    return true;
}

}  // namespace vemra
