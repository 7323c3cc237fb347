// The background check's timing, its stale results, and the marks, count and message it shows.
#include "app/LiveCheck.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "system/Trust.h"

#include "system/Paths.h"
#include "system/ValidUtf8.h"
#include "widgets/ShownText.h"

namespace vemra::app {

LiveCheck::LiveCheck(Session& session, editor::EditorView& view, GtkWidget* statusBar)
    : S(session), view_(view), count_(gtk_label_new("")), message_(gtk_label_new("")) {
    gtk_widget_set_name(count_, "LiveCheckCount");
    gtk_widget_set_name(message_, "LiveCheckMessage");
    gtk_label_set_ellipsize(GTK_LABEL(message_), PANGO_ELLIPSIZE_END);
    gtk_misc_set_alignment(GTK_MISC(message_), 0, 0.5);
    gtk_box_pack_end(GTK_BOX(statusBar), count_, FALSE, FALSE, 6);
    gtk_box_pack_end(GTK_BOX(statusBar), message_, TRUE, TRUE, 6);
    // Both stay hidden while empty, so the bar's own text keeps the width.
    gtk_widget_set_no_show_all(count_, TRUE);
    gtk_widget_set_no_show_all(message_, TRUE);
    view_.lines().addListener(this);
    view_.setAfterChange([this] { showCaretMessage(); });
    ready_.watchReadable(check_.readyFd(), [this] { resultReady(); });
    // What checks of an editor killed in mid-check left in the temporary
    // folder (a copy of a pupil's text among it) goes once the window is up,
    // whether or not anything is checked in this run.
    sweep_.startIdle(G_PRIORITY_LOW, [this] { check_.removeAbandonedScratch(); });
}

LiveCheck::~LiveCheck() {
    view_.setAfterChange(nullptr);
    view_.lines().removeListener(this);
}

void LiveCheck::setEnabled(bool on) {
    enabled_ = on;
    if (on) return;
    pause_.stop();
    running_ = 0;
    check_.cancel();
    view_.setCompilerMarks({});
    setLabel(count_, "");
    setLabel(message_, "");
}

void LiveCheck::stopNow() {
    pause_.stop();
    running_ = 0;
    check_.stopAndWait();
}

void LiveCheck::linesReplaced(editor::Line, int64_t, int64_t) {
    if (!enabled_) return;
    // The cheapest possible keystroke: a time noted, and a timer started
    // only when none runs (it starts itself again if the pause was too short).
    lastChange_ = g_get_monotonic_time();
    if (!pause_.active()) pause_.startTimer(kPause, [this] { pauseOver(); });
    if (running_ != 0) {
        // Its result is dropped from now on; the compiler winds down on the
        // check's own thread, so the keystroke does not wait for it.
        running_ = 0;
        check_.cancel();
    }
}

void LiveCheck::changeStatesMarked() {
    if (!enabled_) return;
    saved_ = true;
    // Not in the middle of the save: a build command may still be at work.
    pause_.startTimer(std::chrono::milliseconds(0), [this] { pauseOver(); });
}

void LiveCheck::pauseOver() {
    const auto still = std::chrono::microseconds(g_get_monotonic_time() - lastChange_);
    if (!saved_ && still < kPause) {
        pause_.startTimer(std::chrono::duration_cast<std::chrono::milliseconds>(kPause - still) + std::chrono::milliseconds(1),
                          [this] { pauseOver(); });
        return;
    }
    saved_ = false;
    checkNow();
}

void LiveCheck::checkNow() {
    if (!enabled_) return;
    pause_.stop();
    // A compiler that another user could swap is never started, whoever
    // named its folder.
    if (!S.FPC_PATH.empty()) {
        if (const auto why = untrustedProgram(S.FPC_PATH + S.ST_P + "fpc")) {
            view_.setCompilerMarks({});
            setLabel(count_, "");
            setLabel(message_, "Проверка не запущена: " + *why);
            return;
        }
    }
    const editor::Document& doc = view_.lines();
    CheckRequest request;
    // Read where it lies: a long text is not copied for the check's thread.
    request.text = doc.pieces();
    request.file = S.FULLFILENAME;
    if (!S.FULLFILENAME.empty()) request.folder = dirWithoutSeparator(S.FULLFILENAME);
    request.compilerFolder = S.FPC_PATH;
    checkedVersion_ = doc.version();
    lastStart_ = std::chrono::steady_clock::now();
    running_ = check_.start(std::move(request));
    ++started_;
}

void LiveCheck::resultReady() {
    auto result = check_.take();
    if (!result || running_ == 0 || result->id != running_) return;
    running_ = 0;
    // Typed into while it ran: the pause already waits to check again.
    if (view_.lines().version() != checkedVersion_) return;
    show(*result);
}

void LiveCheck::show(const CheckResult& result) {
    ++shown_;
    if (result.status != CheckStatus::Done) {
        view_.setCompilerMarks({});
        setLabel(count_, "");
    } else {
        view_.setCompilerMarks(editor::CompilerMarks::fromMessages(result.messages, view_.lines()));
        const auto& marks = view_.compilerMarks();
        setLabel(count_, "Ошибок: " + std::to_string(marks.errors()) + ", предупреждений: " + std::to_string(marks.warnings()));
    }
    showCaretMessage();
}

void LiveCheck::showCaretMessage() {
    const auto& marks = view_.compilerMarks();
    // Each distinct message once, in the order met, with how often it came:
    // the same mistake reported twice on a line reads "… (2)".
    std::vector<std::pair<std::string, int>> distinct;
    if (!marks.empty()) {
        for (const auto* m : marks.onLine(view_.model().caret().line)) {
            auto same = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.first == m->text; });
            if (same == distinct.end()) distinct.emplace_back(m->text, 1);
            else ++same->second;
        }
    }
    std::string text;
    for (const auto& [message, count] : distinct) {
        if (!text.empty()) text += "  ·  ";
        text += message;
        if (count > 1) text += " (" + std::to_string(count) + ")";
    }
    setLabel(message_, text);
}

void LiveCheck::setLabel(GtkWidget* label, const std::string& text) {
    if (validUtf8(text) == gtk_label_get_text(GTK_LABEL(label))) return;
    widgets::setLabelText(label, text);
    // The whole message, also when the bar is too narrow for it.
    widgets::setTooltip(label, text);
    gtk_widget_set_visible(label, !text.empty());
}

}  // namespace vemra::app
