// Removing an earlier compile's program: lstat, then the magic bytes read through a descriptor of that very file.
#include "running/OldProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/Error.h"
#include "system/UniqueFd.h"

namespace vemra::running {

bool removeOldProgram(const std::string& path) {
    if (path.empty()) return false;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) return false;  // nothing there: nothing to run either
    if (!S_ISREG(named.st_mode) || (named.st_mode & 0111) == 0) return false;
    // O_NOFOLLOW and the identity check make sure the bytes read are those of
    // the file lstat saw, not of one put in its place since.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return false;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) return false;
    char magic[4] = {};
    if (::pread(fd.get(), magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic)) return false;
    if (std::memcmp(magic,
                    "\x7f"
                    "ELF",
                    sizeof magic) != 0)
        return false;
    if (::unlink(path.c_str()) != 0) throw InOutError(withReason("Не удалось удалить файл \"" + path + "\"", errno));
    return true;
}

}  // namespace vemra::running
