// The last copy of the pupil's text, written from a deadly signal's handler with async-signal-safe calls only.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "editor/core/Document.h"

namespace vemra::app {

// On SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT nothing of the program can be
// trusted any more: no allocation, no lock, no stdio. What the handler needs
// is prepared in advance by the main loop (the copy's paths as fixed buffers,
// the document to read), and it only reads the document's lines and calls
// mkdir, open, write, close and rename: the text goes to a temporary file
// beside the copy, which is then renamed over it, so a second fault while
// reading the text leaves the running copy of the last pause in place. Then
// the program dies of the signal it got, as it would have without us.
//
// The same write serves an X I/O error (the display gone), where the program
// must end at once too.
class CrashCopy {
public:
    // Installs the handlers of the deadly signals (once per process).
    static void installHandlers();

    // What the copy is made of from now on. `document` must outlive the
    // arrangement (forget() before it goes). The paths are those of the
    // running copy in the recovery folder and in the fallback folder.
    static void prepare(const editor::Document* document, const std::string& copyPath, const std::string& fallbackPath);
    static void forget();
    // The document's version that the file on disk holds: no copy is needed
    // while the document is at that version.
    static void setCleanVersion(std::uint64_t version);

    // Writes the copy now, with the handler's own means; true when written.
    static bool writeNow() noexcept;
};

}  // namespace vemra::app
