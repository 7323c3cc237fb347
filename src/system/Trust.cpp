// The trust rule: owned by the user or root and writable by nobody else.
#include "system/Trust.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/Error.h"
#include "system/Paths.h"
#include "system/TextFile.h"
#include "system/UniqueFd.h"

namespace vemra {
namespace {

// A group named like the user, with no members listed, is the user's private
// group: writable by it means writable by the user alone.
bool isPrivateGroup(gid_t gid) {
    const passwd* pw = ::getpwuid(::geteuid());
    if (!pw || pw->pw_gid != gid) return false;
    const group* gr = ::getgrgid(gid);
    if (!gr || std::strcmp(gr->gr_name, pw->pw_name) != 0) return false;
    return !gr->gr_mem || !gr->gr_mem[0];
}

bool ownerIsUserOrRoot(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

}  // namespace

bool onlyUserCanChange(const struct stat& st) {
    if (!ownerIsUserOrRoot(st)) return false;
    if (st.st_mode & S_IWOTH) return false;
    // Root's files writable by a group are open to that group's members.
    if (st.st_mode & S_IWGRP) return st.st_uid != 0 && isPrivateGroup(st.st_gid);
    return true;
}

bool onlyUserCanReplaceIn(const struct stat& folder) {
    if (onlyUserCanChange(folder)) return true;
    return ownerIsUserOrRoot(folder) && (folder.st_mode & S_ISVTX);
}

TrustedRead readTrustedFile(const std::string& path) {
    TrustedRead out;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT) return out;
        throw FileReadError(withReason("Не удалось открыть файл \"" + path + "\"", errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw FileReadError(withReason("Не удалось открыть файл \"" + path + "\"", errno));
    if (!S_ISREG(st.st_mode) || !onlyUserCanChange(st)) {
        out.result = TrustedRead::Result::Untrusted;
        return out;
    }
    out.bytes = readAllBytes(fd.get(), st, path);
    out.result = TrustedRead::Result::Read;
    return out;
}

std::optional<std::string> untrustedProgram(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;  // a missing program is reported by whoever starts it
    if (!onlyUserCanChange(st)) return "\"" + path + "\" может изменить другой пользователь";
    const std::string folder = dirWithoutSeparator(absolutePath(path));
    struct stat dir {};
    if (::stat(folder.empty() ? "/" : folder.c_str(), &dir) == 0 && !onlyUserCanReplaceIn(dir))
        return "папку \"" + folder + "\" может изменить другой пользователь";
    return std::nullopt;
}

void refuseForeignLink(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return;
    struct stat target {};
    const bool leads = ::stat(path.c_str(), &target) == 0;
    const bool ours = leads ? target.st_uid == ::geteuid() : link.st_uid == ::geteuid();
    if (!ours) throw FileCreateError("Unable to create file \"" + path + "\": это ссылка на чужой файл");
}

std::string ignoredFileNote(const std::string& path) {
    return "Файл " + path + " не использован: его может изменить другой пользователь";
}

}  // namespace vemra
