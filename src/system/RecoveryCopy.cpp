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
#include "system/UserFolders.h"
#include "system/UniqueFd.h"
#include "system/ValidUtf8.h"
#include "system/WriteAll.h"

namespace vemra {
namespace {

// "2026-12-16_09-40-12.123456_": what every copy's name starts with.
constexpr std::string_view kStampPattern = "dddd-dd-dd_dd-dd-dd.dddddd_";
// The longest name one path part may have on the file systems in use.
constexpr size_t kNameMax = 255;

// "2026-12-16_09-40-12.123456": local time, fixed width.
std::string timeStamp() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char buf[64];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &local);
    char micro[16];
    // Padding to six digits keeps the width fixed: 5 microseconds give ".000005".
    // isRecoveryCopyName() compares position by position, and names of equal width sort by time.
    std::snprintf(micro, sizeof micro, ".%06ld", static_cast<long>(now.tv_usec));
    return std::string(buf, n) + micro;
}

}  // namespace

bool isRecoveryCopyName(std::string_view name) {
    // The pattern is 27 characters long and something must follow it, so a bare stamp of 27 is
    // refused.
    if (name.size() <= kStampPattern.size()) return false;
    for (size_t i = 0; i < kStampPattern.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        // A 'd' in the pattern stands for any digit, and every other character must match itself.
        // Only the shape is tested, so a month of 99 passes.
        if (kStampPattern[i] == 'd' ? !digit : name[i] != kStampPattern[i]) return false;
    }
    return true;
}

bool isOriginalCopyName(std::string_view name) { return isRecoveryCopyName(name) && name.ends_with(kOriginalCopyEnding); }

std::string recoveryFolder() {
    const std::string base = dataHome();
    return base.empty() ? std::string() : base + "/vemra/recovered";
}

std::string fallbackRecoveryFolder() {
    // A relative value is passed over like an unset one, since it would depend on the current
    // folder.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        return std::string(runtime) + "/vemra-recovered";
    return "/tmp/vemra-recovered-" + std::to_string(::geteuid());
}

std::string inRecoveryFolder(const std::function<std::string(const std::string& folder)>& write) {
    std::string reasons;
    if (const std::string folder = recoveryFolder(); folder.empty()) {
        reasons = "Нет папки для копий восстановления: не заданы ни XDG_DATA_HOME, ни HOME";
    } else {
        try {
            makePrivateFolder(folder);
            // `write` runs inside the try, so its own Error also leads to the fallback. It can
            // therefore be called twice, and must build its paths from the folder it is given each
            // time.
            return write(folder);
        } catch (const Error& e) {
            // Kept rather than thrown, so that the final error can give this reason together with
            // the fallback's.
            reasons = e.what();
        }
    }
    const std::string fallback = fallbackRecoveryFolder();
    try {
        makePrivateFolder(fallback);
        return write(fallback);
    } catch (const Error& e) {
        throw InOutError(reasons + "; " + e.what());
    }
}

bool differsFromFile(const std::string& fileName, std::string_view text) {
    if (text.find_first_not_of(" \t\n") == std::string_view::npos) return false;
    if (fileName.empty()) return true;
    try {
        // Only the file's side is converted to LF here; the caller must pass `text` with LF
        // already, or equal texts would count as different.
        return withLfLines(readFileBytes(fileName)) != text;
    } catch (const Error&) {
        // A file that cannot be read counts as different, so doubt leads to an extra copy and not
        // to a lost text.
        return true;
    }
}

std::string recoveryName(const std::string& fileName, std::string_view ending) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
    std::string name = fileName.substr(fileName.rfind('/') + 1);
    const size_t start = name.find_first_not_of(".-");
    name = start == std::string::npos ? std::string() : name.substr(start);
    if (name.empty()) name = "без_имени.pas";
    // With no ending, 255 - 27 leaves 228 bytes; with "-original", 219. The subtraction is
    // unsigned, so `ending` must not be longer than 228 bytes.
    const size_t room = kNameMax - kStampPattern.size() - ending.size();
    if (name.size() <= room) return name + std::string(ending);
    // Too long: the end of the stem goes, the extension stays when it is short.
    const size_t dot = name.rfind('.');
    // The 16 bytes include the dot. A longer extension is treated as part of the stem and cut with
    // it.
    const std::string extension = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    std::string_view stem(name.data(), name.size() - extension.size());
    size_t end = 0;
    while (end < stem.size()) {
        // At least one byte is taken each round, since a length of 0 would leave `end` where it is
        // and the loop would not finish. For a 300-byte ASCII name ending in ".pas" the stem stops
        // at 224 bytes, and 224 + 4 fills the room of 228.
        const size_t n = std::max<size_t>(utf8CharLength(stem, end), 1);
        if (end + n + extension.size() > room) break;
        end += n;
    }
    return std::string(stem.substr(0, end)) + extension + std::string(ending);
}

std::string newRecoveryCopyPath(const std::string& folder, const std::string& fileName, std::string_view ending) {
    return folder + "/" + timeStamp() + "_" + recoveryName(fileName, ending);
}

std::string writeNewCopy(const std::string& fileName, std::string_view text, std::string_view ending) {
    return inRecoveryFolder([&](const std::string& folder) {
        std::string path = newRecoveryCopyPath(folder, fileName, ending);
        // Two copies within one microsecond: the second takes the next moment.
        for (int attempt = 1; !createNewFile(path, text, 0600); ++attempt) {
            // A false result from createNewFile is taken to mean that the name exists. The
            // hundredth such result gives up, and inRecoveryFolder() then tries the other folder
            // or reports the failure.
            if (attempt >= 100) throw FileCreateError(withReason("Unable to create file \"" + path + "\"", EEXIST));
            ::usleep(1);
            path = newRecoveryCopyPath(folder, fileName, ending);
        }
        // Pruning comes after the write, so a failed write costs no older copy.
        removeOldCopies(folder, path);
        return path;
    });
}

std::string keepRecoveryCopy(const std::string& fileName, std::string_view text) {
    if (!differsFromFile(fileName, text)) return {};
    return writeNewCopy(fileName, text);
}

void replaceRecoveryCopy(const std::string& path, std::string_view text) {
    const size_t slash = path.rfind('/');
    // A hidden name, so no listing of copies ever sees a half-written one.
    const std::string temp = path.substr(0, slash + 1) + ".writing-" + std::to_string(::getpid()) + ".tmp";
    ::unlink(temp.c_str());  // a leftover of an earlier run with this process number
    if (!createNewFile(temp, text, 0600)) throw FileCreateError(withReason("Unable to create file \"" + temp + "\"", EEXIST));
    // rename replaces a link at `path` itself, never the file it leads to.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first, because the unlink below may overwrite errno.
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileWriteError(withReason("Не удалось записать файл \"" + path + "\"", err));
    }
}

namespace {

// The list of copies already offered, one name a line, beside them.
std::string offeredList(const std::string& folder) { return folder + "/.offered"; }

// A list that is missing or unreadable counts as empty: the worst result is a copy offered a
// second time.
bool wasOffered(const std::string& folder, const std::string& name) {
    try {
        for (const auto& line : readLines(offeredList(folder)))
            if (line == name) return true;
    } catch (const Error&) {}
    return false;
}

}  // namespace

std::string copyToOffer(const std::string& fileName) {
    struct stat file {};
    // When the file is gone there is no time to compare with, and a copy of any age may be
    // offered.
    const bool fileExists = !fileName.empty() && ::stat(fileName.c_str(), &file) == 0;
    const std::string suffix = "_" + recoveryName(fileName);
    std::string best;
    timespec bestTime{};
    for (const std::string& folder : {recoveryFolder(), fallbackRecoveryFolder()}) {
        if (folder.empty()) continue;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
        if (!dir) continue;
        while (const dirent* e = ::readdir(dir.get())) {
            const std::string name = e->d_name;
            // The length check rejects copies of files whose names merely end alike. For "a.pas"
            // the suffix "_a.pas" has 6 characters and the name must have 26 + 6 = 32; a copy of
            // "x_a.pas" ends the same way but has 34. The 1 is subtracted because the underscore
            // is in both the pattern and the suffix.
            if (!isRecoveryCopyName(name) || !name.ends_with(suffix) || name.size() != kStampPattern.size() - 1 + suffix.size())
                continue;
            struct stat st {};
            if (::fstatat(::dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
                st.st_uid != ::geteuid())
                continue;
            const auto newer = [](const timespec& a, const timespec& b) {
                return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
            };
            // An equal time is not newer, so a copy as old as the file is passed over.
            if (fileExists && !newer(st.st_mtim, file.st_mtim)) continue;
            if (!best.empty() && !newer(st.st_mtim, bestTime)) continue;
            if (wasOffered(folder, name)) continue;
            const std::string path = folder + "/" + name;
            try {
                // The contents are read last, after the cheaper tests. `best` changes only once
                // this passes, so a newer copy that adds nothing does not hide an older one that
                // does.
                if (!differsFromFile(fileName, withLfLines(readFileBytes(path)))) continue;
            } catch (const Error&) {
                continue;
            }
            best = path;
            bestTime = st.st_mtim;
        }
    }
    return best;
}

void markOffered(const std::string& copy) {
    const size_t slash = copy.rfind('/');
    const std::string list = offeredList(copy.substr(0, slash));
    // Appending keeps the names already listed. If the list cannot be opened or written, the
    // failure is swallowed and the copy may simply be offered again.
    UniqueFd fd(::open(list.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return;
    try {
        writeAll(fd.get(), copy.substr(slash + 1) + "\n", list);
    } catch (const Error&) {}
}

void removeOldCopies(const std::string& folder, const std::string& keep) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return;
    struct Copy {
        std::string name;
        timespec modified;
    };
    std::vector<Copy> copies;
    std::vector<Copy> originals;
    // Only the last path part is compared, as readdir gives names without their folder.
    const std::string kept = keep.substr(keep.rfind('/') + 1);
    while (const dirent* e = ::readdir(dir.get())) {
        if (!isRecoveryCopyName(e->d_name)) continue;
        struct stat st {};
        // Links and anything else that is not a regular file are neither counted nor removed.
        if (::fstatat(::dirfd(dir.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        (isOriginalCopyName(e->d_name) ? originals : copies).push_back({e->d_name, st.st_mtim});
    }
    const auto prune = [&](std::vector<Copy>& group, size_t limit) {
        if (group.size() <= limit) return;
        // Newest first. The clock may have been set back since older copies
        // were named, so neither names nor times say for sure which copy is
        // new: the one just written stays whatever its time.
        std::sort(group.begin(), group.end(), [&](const Copy& a, const Copy& b) {
            // Sorting the kept name to the front saves it from removal, as long as the limit is at
            // least 1.
            if ((a.name == kept) != (b.name == kept)) return a.name == kept;
            if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
            if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
            // With equal times the name decides, and a later stamp sorts as the greater string.
            return a.name > b.name;
        });
        // With 53 copies and a limit of 50, indexes 50 to 52 go. A failed removal is ignored, and
        // the next pruning meets that file again.
        for (size_t i = limit; i < group.size(); ++i) ::unlinkat(::dirfd(dir.get()), group[i].name.c_str(), 0);
    };
    prune(copies, kRecoveryCopiesKept);
    prune(originals, kOriginalCopiesKept);
}

}  // namespace vemra
