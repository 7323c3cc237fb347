// Text files as lists of lines, read and written through POSIX calls so that
// every failure carries the system's own reason.
#include "system/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/Error.h"
#include "system/UniqueFd.h"
#include "system/WriteAll.h"

namespace vemra {

std::string readFileBytes(const std::string& path) {
    auto fail = [&](int err) -> FileReadError {
        return FileReadError(withReason("Не удалось открыть файл \"" + path + "\"", err));
    };
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) throw fail(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw fail(errno);
    if (S_ISDIR(st.st_mode)) throw fail(EISDIR);

    return readAllBytes(fd.get(), st, path);
}

std::string readAllBytes(int fd, const struct stat& st, const std::string& path) {
    // The bytes go straight from the file into the string, which keeps room
    // for a missing last break and for the first edits of a text read to be
    // edited, so that neither moves the text.
    const size_t expected = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    std::string data;
    // Read into that room first: the whole file and the read that finds its
    // end fit in it, so a small file costs no more than its own size. A size
    // fstat does not know starts with one step of growth.
    constexpr size_t kGrowth = size_t{1} << 16;
    data.resize(expected > 0 ? expected + expected / 32 + 1 : kGrowth);
    size_t used = 0;
    for (;;) {
        // A file that grows while we read, or one whose size fstat does not know (a pipe), takes more room.
        if (used == data.size()) data.resize(used + kGrowth);
        const ssize_t got = ::read(fd, data.data() + used, data.size() - used);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(withReason("Не удалось прочитать файл \"" + path + "\"", errno));
        }
        used += static_cast<size_t>(got);
    }
    data.resize(used);
    return data;
}

Lines readLines(const std::string& path) { return splitLines(readFileBytes(path)); }

void writeFileBytes(const std::string& path, std::string_view bytes) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd) throw FileCreateError(withReason("Unable to create file \"" + path + "\"", errno));
    writeAll(fd.get(), bytes, path);
    // Some file systems (NFS, quotas) report a failed write only at close.
    if (fd.close() != 0) throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", errno));
}

void writeLines(const std::string& path, const Lines& lines) { writeFileBytes(path, joinLinesLf(lines)); }

}  // namespace vemra
