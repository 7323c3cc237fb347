// The main window's background check: the text is checked with fpc on a pause in typing and after a save, and its marks shown.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "editor/view/EditorView.h"
#include "system/CompilerCheck.h"
#include "system/Session.h"
#include "widgets/MainLoopSource.h"

namespace vemra::app {

// Drives the check engine from the main loop, never waiting for it:
// - every change of the text restarts a pause of kPause; when the text has
//   been still that long, the text as it is now is checked;
// - a save (the change bar turning to Saved) checks at once, since the file's
//   name and the units beside it may have changed;
// - a check made stale by typing is stopped, and a result for a text older
//   than the present one is dropped (the pause then checks again);
// - a result shows as marks in the editor, a count of errors and warnings
//   at the right of the status bar, and the message of the caret's line
//   beside it; the bar's own text, which the build commands write, stays
//   theirs. A check that cannot help (no compiler, a crash, a text that is
//   no program, a time-out) leaves no mark and says nothing.
// Identity: the document, the view and the main loop hold pointers to it.
class LiveCheck final : private editor::LineChangeListener {
public:
    static constexpr std::chrono::milliseconds kPause{700};

    // Adds its two labels to `statusBar` (a GtkStatusbar, which is a box).
    LiveCheck(Session& session, editor::EditorView& view, GtkWidget* statusBar);
    ~LiveCheck() override;
    LiveCheck(const LiveCheck&) = delete;
    LiveCheck& operator=(const LiveCheck&) = delete;
    LiveCheck(LiveCheck&&) = delete;
    LiveCheck& operator=(LiveCheck&&) = delete;

    // Off: no check runs, a running one is stopped, marks and texts go.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // What the status bar shows: the count (empty before a result) and the caret line's message.
    std::string countText() const { return gtk_label_get_text(GTK_LABEL(count_)); }
    std::string messageText() const { return gtk_label_get_text(GTK_LABEL(message_)); }
    // How many checks were started, and how many results were shown, so far.
    uint64_t checksStarted() const { return started_; }
    uint64_t resultsShown() const { return shown_; }
    bool checking() const { return running_ != 0; }
    // When the latest check started.
    std::chrono::steady_clock::time_point lastStart() const { return lastStart_; }

    // Stops a running check and waits until its compiler is gone and its
    // scratch folder removed (the program is about to end).
    void stopNow();

    // Checks the text as it is now, without waiting for a pause.
    void checkNow();

private:
    void linesReplaced(editor::Line first, int64_t removed, int64_t inserted) override;
    void changeStatesMarked() override;

    void pauseOver();
    void resultReady();
    void show(const CheckResult& result);
    void showCaretMessage();
    void setLabel(GtkWidget* label, const std::string& text);

    Session& S;
    editor::EditorView& view_;
    CompilerCheck check_;
    GtkWidget* count_;    // owned by the status bar
    GtkWidget* message_;  // owned by the status bar
    bool enabled_ = true;
    bool saved_ = false;                // a save waits for its check
    gint64 lastChange_ = 0;             // monotonic microseconds
    std::uint64_t running_ = 0;         // the check whose result is awaited, 0 for none
    std::uint64_t checkedVersion_ = 0;  // the document's version that check reads
    std::uint64_t started_ = 0;
    std::uint64_t shown_ = 0;
    std::chrono::steady_clock::time_point lastStart_;
    widgets::MainLoopSource pause_;
    widgets::MainLoopSource ready_;
    widgets::MainLoopSource sweep_;
};

}  // namespace vemra::app
