// Writing the pupil's text from a signal handler: names prepared beforehand, the signal-safe file, then the original death.
#include "app/CrashCopy.h"

#include <signal.h>

#include <cerrno>
#include <string_view>

#include "system/SignalSafeFile.h"

namespace vemra::app {
namespace {

constexpr int kDeadlySignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// One arrangement: the document and the copy's names, ready to hand to the kernel.
struct Slot {
    const editor::Document* document = nullptr;
    SignalSafePath copy[2];  // the running copy: recovery folder, fallback folder
};

// Two slots, so the main loop fills one while a handler may read the other.
Slot slots[2];
std::atomic<int> active{-1};
std::atomic<std::uint64_t> cleanVersion{0};
std::atomic<bool> installed{false};

// "<folder>/.crash-copy.tmp": hidden, so no listing of copies sees it.
constexpr char kTempName[] = ".crash-copy.tmp";

bool worthACopy(const editor::Document& doc) {
    if (doc.version() == cleanVersion.load()) return false;
    for (int64_t i = 0; i < doc.lineCount(); ++i)
        for (const char c : doc.lineText(editor::Line(i)))
            if (c != ' ' && c != '\t') return true;
    return false;
}

bool writeTo(const SignalSafePath& where, const editor::Document& doc) {
    SignalSafeFile out(where);
    if (!out.isOpen()) return false;
    const int64_t count = doc.lineCount();
    for (int64_t i = 0; i < count && out.ok(); ++i) {
        const std::string_view line = doc.lineText(editor::Line(i));
        out.put(line.data(), line.size());
        out.put("\n", 1);
    }
    return out.commit();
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
    slot.copy[0].prepare(copyPath, kTempName);
    slot.copy[1].prepare(fallbackPath, kTempName);
    active.store(next);
}

void CrashCopy::forget() { active.store(-1); }

void CrashCopy::setCleanVersion(std::uint64_t version) { cleanVersion.store(version); }

bool CrashCopy::writeNow() noexcept {
    const int which = active.load();
    if (which < 0) return false;
    const Slot& slot = slots[which];
    if (!slot.document || !worthACopy(*slot.document)) return false;
    return writeTo(slot.copy[0], *slot.document) || writeTo(slot.copy[1], *slot.document);
}

}  // namespace vemra::app
