// The running recovery copy: pause timing on the main loop, the text handed to the writer thread.
#include "app/ContinuousRecovery.h"

#include <algorithm>

#include "app/CrashCopy.h"
#include "system/RecoveryCopy.h"

namespace vemra::app {

namespace {
gint64 micros(std::chrono::milliseconds ms) { return static_cast<gint64>(ms.count()) * 1000; }
}  // namespace

ContinuousRecovery::ContinuousRecovery(Session& session, editor::Document& document) : S(session), doc_(document) {
    CrashCopy::setCleanVersion(doc_.version());
    doc_.addListener(this);
}

ContinuousRecovery::~ContinuousRecovery() {
    doc_.removeListener(this);
    CrashCopy::forget();
    pause_.stop();
}

void ContinuousRecovery::linesReplaced(editor::Line, int64_t, int64_t) {
    // The keystroke's whole share: a time noted, a timer started when none runs.
    lastChange_ = g_get_monotonic_time();
    if (firstPending_ == 0) {
        firstPending_ = lastChange_;
        if (copyName_.empty()) nameCopy();
    }
    if (!pause_.active()) pause_.startTimer(kPause, [this] { pauseOver(); });
}

void ContinuousRecovery::changeStatesMarked() {
    // Saved: the text is the file's now, and the copy goes.
    CrashCopy::setCleanVersion(doc_.version());
    copyNow();
}

void ContinuousRecovery::pauseOver() {
    const gint64 now = g_get_monotonic_time();
    const gint64 still = now - lastChange_;
    const gint64 pending = now - firstPending_;
    if (still < micros(kPause) && pending < micros(kMost)) {
        const gint64 wait = std::min(micros(kPause) - still, micros(kMost) - pending);
        pause_.startTimer(std::chrono::milliseconds(wait / 1000 + 1), [this] { pauseOver(); });
        return;
    }
    copyNow();
}

void ContinuousRecovery::copyNow() {
    pause_.stop();
    firstPending_ = 0;
    if (copyName_.empty() || copyFile_ != S.FULLFILENAME) {
        // The text belongs to another file now: the old copy, if any, goes.
        if (!copyName_.empty()) writer_.remove(copyName_);
        nameCopy();
    }
    // Reading the whole text is the one part that must happen here; comparing
    // it with the file and writing it happen on the writer's thread.
    writer_.submit({S.FULLFILENAME, std::make_shared<const std::string>(doc_.text()), copyName_, doc_.version()});
}

void ContinuousRecovery::textKept() {
    if (!copyName_.empty()) writer_.remove(copyName_);
    copyName_.clear();
    copyFile_.clear();
    firstPending_ = 0;
    pause_.stop();
    CrashCopy::setCleanVersion(doc_.version());
}

void ContinuousRecovery::nameCopy() {
    copyFile_ = S.FULLFILENAME;
    const std::string path = newRecoveryCopyPath(recoveryFolder(), copyFile_);
    copyName_ = path.substr(path.rfind('/') + 1);
    CrashCopy::prepare(&doc_, recoveryFolder() + "/" + copyName_, fallbackRecoveryFolder() + "/" + copyName_);
}

}  // namespace vemra::app
