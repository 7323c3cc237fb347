// The running recovery copy of the main window's text: written on a pause in typing, off the keystroke path.
#pragma once

#include <glib.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "editor/core/Document.h"
#include "system/RecoveryWriter.h"
#include "system/Session.h"
#include "widgets/MainLoopSource.h"

namespace vemra::app {

// While the text differs from its file, a copy of it stands in the recovery
// folder, so that a crash, a kill or a power cut loses at most the last
// seconds of typing:
// - every change notes its time and starts a timer when none runs; when the
//   text has been still for kPause, or kMost has passed since the first
//   change not yet copied, the text is taken and handed to the writer thread,
//   which compares it with the file and replaces the copy in one step (or
//   removes it when the file holds the text again);
// - a save hands the text over at once, so the copy goes;
// - the document and the copy's paths are kept ready for CrashCopy, which
//   writes the text as it is from a deadly signal's handler.
// One copy per document: its name is made from the time of its first change
// and the file's name, and stays until the text belongs to another file.
// Identity: the document and the main loop hold pointers to it.
class ContinuousRecovery final : private editor::LineChangeListener {
public:
    static constexpr std::chrono::milliseconds kPause{2000};
    static constexpr std::chrono::milliseconds kMost{30000};

    ContinuousRecovery(Session& session, editor::Document& document);
    ~ContinuousRecovery() override;
    ContinuousRecovery(const ContinuousRecovery&) = delete;
    ContinuousRecovery& operator=(const ContinuousRecovery&) = delete;

    // Hands the text as it is now to the writer, without waiting for a pause.
    void copyNow();
    // A copy of the whole text was just kept another way (closing, a new
    // text): the running copy is no longer needed.
    void textKept();
    // Waits until the writer has done all it was given (tests, ending).
    void flush() { writer_.waitIdle(); }
    // The running copy's name inside the recovery folder; empty before the first change.
    const std::string& copyName() const { return copyName_; }
    std::uint64_t copiesWritten() const { return writer_.copiesWritten(); }

private:
    void linesReplaced(editor::Line first, int64_t removed, int64_t inserted) override;
    void changeStatesMarked() override;

    void pauseOver();
    // Names the running copy for the current file, and tells CrashCopy.
    void nameCopy();

    Session& S;
    editor::Document& doc_;
    RecoveryWriter writer_;
    widgets::MainLoopSource pause_;
    gint64 lastChange_ = 0;    // monotonic microseconds
    gint64 firstPending_ = 0;  // the first change not yet copied; 0 for none
    std::string copyName_;
    std::string copyFile_;  // the FULLFILENAME copyName_ was made for
};

}  // namespace vemra::app
