// Recovery copies: compare with the file on disk, write a private copy, keep only the newest ones.
#include "system/RecoveryCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "system/Error.h"
#include "system/TextFile.h"
#include "system/UniqueFd.h"

namespace vemra {
namespace {

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// Creates each missing folder of `path` with mode 0700, as the base folders
// of user data are made; folders that exist keep their mode.
void makeFolders(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw InOutError(withReason("Unable to create folder \"" + part + "\"", errno));
    }
}

// "2026-12-16_09-40-12.123456": local time, fixed width, so names sort by age.
std::string timeStamp() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char buf[64];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &local);
    char micro[16];
    std::snprintf(micro, sizeof micro, ".%06ld", static_cast<long>(now.tv_usec));
    return std::string(buf, n) + micro;
}

bool isCopyName(const std::string& name) { return !name.empty() && name[0] >= '0' && name[0] <= '9'; }

void removeOldCopies(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return;
    std::vector<std::string> copies;
    while (const dirent* e = ::readdir(dir.get()))
        if (isCopyName(e->d_name)) copies.emplace_back(e->d_name);
    if (copies.size() <= kRecoveryCopiesKept) return;
    std::sort(copies.begin(), copies.end());
    for (size_t i = 0; i + kRecoveryCopiesKept < copies.size(); ++i)
        ::unlinkat(::dirfd(dir.get()), copies[i].c_str(), 0);
}

}  // namespace

std::string recoveryFolder() {
    // Relative values are to be ignored, as if the variable were not set.
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') base = data;
    else if (const std::string home = homeFolder(); !home.empty()) base = home + "/.local/share";
    else return {};
    return base + "/vemra/recovered";
}

bool differsFromFile(const std::string& fileName, std::string_view text) {
    if (text.find_first_not_of(" \t\n") == std::string_view::npos) return false;
    if (fileName.empty()) return true;
    try {
        return joinLinesLf(readLines(fileName)) != text;
    } catch (const Error&) {
        return true;
    }
}

std::string recoveryName(const std::string& fileName) {
    std::string name = fileName.substr(fileName.rfind('/') + 1);
    const size_t start = name.find_first_not_of(".-");
    name = start == std::string::npos ? std::string() : name.substr(start);
    return name.empty() ? "без_имени.pas" : name;
}

std::string keepRecoveryCopy(const std::string& fileName, std::string_view text) {
    if (!differsFromFile(fileName, text)) return {};
    const std::string folder = recoveryFolder();
    if (folder.empty()) throw InOutError("No folder for recovered copies: neither XDG_DATA_HOME nor HOME is set");
    makeFolders(folder);
    // The copies hold pupils' work: nobody else may list or read them.
    if (::chmod(folder.c_str(), 0700) != 0)
        throw InOutError(withReason("Unable to protect folder \"" + folder + "\"", errno));

    const std::string name = recoveryName(fileName);
    std::string path;
    UniqueFd fd;
    // Two copies within one microsecond: the second takes the next moment,
    // so that every name still sorts by age.
    for (int attempt = 1; !fd; ++attempt) {
        path = folder + "/" + timeStamp() + "_" + name;
        fd = UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd && (errno != EEXIST || attempt >= 100))
            throw FileCreateError(withReason("Unable to create file \"" + path + "\"", errno));
        if (!fd) ::usleep(1);
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd.get(), text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            const int err = errno;
            ::unlink(path.c_str());
            throw FileWriteError(withReason("Unable to write file \"" + path + "\"", err));
        }
        done += static_cast<size_t>(put);
    }
    if (fd.close() != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        throw FileWriteError(withReason("Unable to write file \"" + path + "\"", err));
    }
    removeOldCopies(folder);
    return path;
}

}  // namespace vemra
