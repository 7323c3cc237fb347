// Private temporary folders made with mkdtemp and removed without following links.
#include "system/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "system/Error.h"

namespace vemra {

// Makes a uniquely named folder, keeps its path for the object's lifetime and deletes the whole
// tree on destruction. A name built through ownedPrefix carries the process id, which
// removeAbandoned parses back out to find folders whose process is gone. Removal errors are
// dropped in both places, since cleanup must not throw.
ScratchFolder::ScratchFolder(const std::string& root, const std::string& prefix) {
    std::string pattern = root + "/" + prefix + "XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw InOutError(withReason("Не удалось создать временную папку в " + root, errno));
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::ownedPrefix(const std::string& prefix) { return prefix + std::to_string(::getpid()) + "-"; }

void ScratchFolder::removeAbandoned(const std::string& root, const std::string& prefix) {
    DIR* dir = ::opendir(root.c_str());
    if (!dir) return;
    std::vector<std::string> abandoned;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        size_t at = prefix.size();
        long pid = 0;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 1000000000) pid = pid * 10 + (name[at++] - '0');
        // With prefix "run-", "run-4242-a1B2c3" gives pid 4242; "run-x" has no digits and
        // "run-4242" no dash after them, so both are passed over.
        if (at == prefix.size() || at >= name.size() || name[at] != '-' || pid <= 0) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // Signal 0 delivers nothing and only tests for existence. EPERM means the process exists
        // under another user, so ESRCH alone marks a folder as abandoned.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // its owner still runs
        abandoned.push_back(root + "/" + name);
    }
    ::closedir(dir);
    // Deletion waits until the listing is closed, so entries don't vanish under readdir.
    for (const auto& path : abandoned) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

std::string ScratchFolder::defaultRoot() {
    const char* tmp = std::getenv("TMPDIR");
    if (!tmp || tmp[0] != '/') return "/tmp";
    for (const char* c = tmp; *c; ++c) {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '/' ||
                           *c == '.' || *c == '_' || *c == '-' || *c == '+';
        if (!plain) return "/tmp";
    }
    return tmp;
}

}  // namespace vemra
