// Paths and the current directory through POSIX calls.
#include "system/Paths.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "system/Error.h"

namespace vemra {

// Answers path questions either by cutting strings at "/" or by asking the system. The calls that
// must give a result or take effect throw InOutError with the reason from errno, while the two
// existence checks only answer true or false.
std::string programPath() {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) throw InOutError(withReason("Не удалось узнать путь к самой программе", errno));
        // readlink adds no terminating zero and cuts a long target without an error, so a
        // completely filled buffer may hold a cut path and is retried at twice the size.
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string dirWithSeparator(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string dirWithoutSeparator(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // Cutting before the slash would make "/a" give an empty string, which means no directory
    // here.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    // Any stat failure counts as absent, including a folder that may not be searched.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string absolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string dir = currentDir();
    // Only the root ends in a slash already; this avoids "//a" there.
    if (dir.back() != '/') dir += '/';
    return dir + path;
}

bool dirExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void changeDir(const std::string& dir) {
    if (dir.empty()) return;
    if (::chdir(dir.c_str()) != 0) throw InOutError(withReason("Не удалось перейти в папку \"" + dir + "\"", errno));
}

std::string currentDir() {
    std::vector<char> buf(PATH_MAX);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) throw InOutError(withReason("Не удалось узнать текущую папку", errno));
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

}  // namespace vemra
