// The default error report and the one place exceptions turn into a message.
#include "widgets/ErrorReport.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "system/ValidUtf8.h"

namespace vemra::widgets {
namespace {

// Process-wide: GTK delivers every signal through C callbacks that cannot take
// a context, so the trampolines reach the report through these.
ErrorReport::Handler& handler() {
    static ErrorReport::Handler h = [](const std::string& m) { ErrorReport::showBox(m); };
    return h;
}

std::function<void()>& abortAction() {
    static std::function<void()> a = [] { std::exit(EXIT_FAILURE); };
    return a;
}

enum Answer { kOk = 1, kAbort = 2 };

}  // namespace

void ErrorReport::reportCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("Unknown error");
    }
}

void ErrorReport::report(const std::string& message) noexcept {
    try {
        handler()(message);
    } catch (...) {
        // The report itself failed (out of memory, no display): the message
        // must still reach someone.
        std::fprintf(stderr, "vemra: %s\n", message.c_str());
    }
}

void ErrorReport::showBox(const std::string& message) {
    GtkWidget* box =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s", validUtf8(message).c_str());
    gtk_window_set_title(GTK_WINDOW(box), kTitle);
    gtk_widget_set_name(box, "ErrorReport");
    gtk_dialog_add_button(GTK_DIALOG(box), "OK", kOk);
    gtk_dialog_add_button(GTK_DIALOG(box), kAbortLabel, kAbort);
    gtk_dialog_set_default_response(GTK_DIALOG(box), kOk);
    const gint answer = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    if (answer == kAbort) abortAction()();
}

ErrorReport::Handler ErrorReport::setHandler(Handler h) { return std::exchange(handler(), std::move(h)); }

std::function<void()> ErrorReport::setAbortAction(std::function<void()> a) { return std::exchange(abortAction(), std::move(a)); }

}  // namespace vemra::widgets
