// The XDG base folders of the user and the private folders the program keeps there.
#include "system/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "system/Error.h"

namespace vemra {
namespace {

std::string baseFolder(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + underHome;
}

}  // namespace

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string dataHome() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }
std::string configHome() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

void makePrivateFolder(const std::string& path) {
    if (path.empty() || path[0] != '/') throw InOutError("Не удалось создать папку \"" + path + "\": нет домашней папки");
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw InOutError(withReason("Не удалось создать папку \"" + part + "\"", errno));
    }
    // Another user's folder, or a link another user planted, would decide
    // where the files go; such a place is refused, never written into. A
    // folder of the user's own is closed to others: it holds the user's
    // settings or pupils' texts.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) throw InOutError(withReason("Не удалось использовать папку \"" + path + "\"", errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw InOutError("Не удалось создать папку \"" + path + "\": это не папка этого пользователя");
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        throw InOutError(withReason("Не удалось закрыть доступ к папке \"" + path + "\"", errno));
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        throw InOutError(withReason("Не удалось записать в папку \"" + path + "\"", errno));
}

}  // namespace vemra
