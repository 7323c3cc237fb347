// Writing the pupil's text from a signal handler: fixed buffers, raw system calls, then the original death.
#include "app/CrashCopy.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/WriteAll.h"

namespace vemra::app {
namespace {

constexpr int kDeadlySignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// One arrangement: paths as C strings, ready to hand to the kernel.
struct Slot {
    const editor::Document* document = nullptr;
    char copy[2][PATH_MAX] = {};  // the running copy: recovery folder, fallback folder
    char temp[2][PATH_MAX] = {};  // written first, then renamed over it
};

// Two slots, so the main loop fills one while a handler may read the other.
Slot slots[2];
std::atomic<int> active{-1};
std::atomic<std::uint64_t> cleanVersion{0};
std::atomic<bool> installed{false};
// The writing buffer: lines are gathered here and written in large pieces.
char buffer[1 << 16];

bool copyInto(char (&to)[PATH_MAX], const std::string& from) {
    if (from.size() >= PATH_MAX) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

void tempFor(char (&to)[PATH_MAX], const char* copy) {
    // "<folder>/.crash-copy.tmp": hidden, so no listing of copies sees it.
    const char* slash = std::strrchr(copy, '/');
    const size_t folder = slash ? static_cast<size_t>(slash - copy) + 1 : 0;
    constexpr char kName[] = ".crash-copy.tmp";
    if (folder + sizeof kName > PATH_MAX) {
        to[0] = '\0';
        return;
    }
    std::memcpy(to, copy, folder);
    std::memcpy(to + folder, kName, sizeof kName);
}

// mkdir -p of the folder of `path`, mode 0700; async-signal-safe.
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

// Gathers bytes in the buffer and writes them in large pieces.
struct Output {
    int fd;
    size_t used = 0;
    bool ok = true;

    void put(const char* data, size_t size) {
        while (size > 0 && ok) {
            if (used == sizeof buffer) flush();
            const size_t take = size < sizeof buffer - used ? size : sizeof buffer - used;
            std::memcpy(buffer + used, data, take);
            used += take;
            data += take;
            size -= take;
        }
    }
    void flush() {
        ok = ok && writeAllBytes(fd, buffer, used) == 0;
        used = 0;
    }
};

bool writeDocument(int fd, const editor::Document& doc) {
    Output out{fd};
    const int64_t count = doc.lineCount();
    for (int64_t i = 0; i < count && out.ok; ++i) {
        const std::string_view line = doc.lineText(editor::Line(i));
        out.put(line.data(), line.size());
        out.put("\n", 1);
    }
    out.flush();
    return out.ok;
}

bool worthACopy(const editor::Document& doc) {
    if (doc.version() == cleanVersion.load()) return false;
    for (int64_t i = 0; i < doc.lineCount(); ++i)
        for (const char c : doc.lineText(editor::Line(i)))
            if (c != ' ' && c != '\t') return true;
    return false;
}

// Whether the folder of `path` is a real folder of this user, as the copies
// need (a folder in /tmp may have been made by someone else first).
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

bool writeTo(const char* copy, const char* temp, const editor::Document& doc) {
    if (!copy[0] || !temp[0]) return false;
    makeFoldersOf(copy);
    if (!ownFolderOf(copy)) return false;
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = writeDocument(fd, doc);
    if (::close(fd) != 0 || !written) {
        ::unlink(temp);
        return false;
    }
    return ::rename(temp, copy) == 0;
}

void onDeadlySignal(int sig) {
    const int saved = errno;
    CrashCopy::writeNow();
    errno = saved;
    // The handler was reset to the default on entry (SA_RESETHAND) and the
    // signal is not blocked (SA_NODEFER): this ends the program with it, and a
    // fault while writing above ends it the same way.
    ::raise(sig);
}

}  // namespace

void CrashCopy::installHandlers() {
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = &onDeadlySignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int sig : kDeadlySignals) ::sigaction(sig, &action, nullptr);
}

void CrashCopy::prepare(const editor::Document* document, const std::string& copyPath, const std::string& fallbackPath) {
    const int next = active.load() == 0 ? 1 : 0;
    Slot& slot = slots[next];
    slot.document = document;
    if (!copyInto(slot.copy[0], copyPath)) slot.copy[0][0] = '\0';
    if (!copyInto(slot.copy[1], fallbackPath)) slot.copy[1][0] = '\0';
    tempFor(slot.temp[0], slot.copy[0]);
    tempFor(slot.temp[1], slot.copy[1]);
    active.store(next);
}

void CrashCopy::forget() { active.store(-1); }

void CrashCopy::setCleanVersion(std::uint64_t version) { cleanVersion.store(version); }

bool CrashCopy::writeNow() noexcept {
    const int which = active.load();
    if (which < 0) return false;
    const Slot& slot = slots[which];
    if (!slot.document || !worthACopy(*slot.document)) return false;
    return writeTo(slot.copy[0], slot.temp[0], *slot.document) || writeTo(slot.copy[1], slot.temp[1], *slot.document);
}

}  // namespace vemra::app
