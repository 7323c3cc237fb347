// The simple message box.
#include "widgets/MessageBox.h"

#include "system/ValidUtf8.h"

namespace vemra::widgets {

// Both functions build a modal dialog, block in gtk_dialog_run until it is answered or closed,
// then destroy it, which the run does not do itself. Texts pass through validUtf8 because GTK
// needs valid UTF-8, and through "%s" so that a percent sign in them stays literal.
void showMessage(GtkWindow* owner, const std::string& text, MessageKind kind, const std::string& detail) {
    const GtkMessageType type = kind == MessageKind::Error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
    GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", validUtf8(text).c_str());
    if (!detail.empty()) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", validUtf8(detail).c_str());
    gtk_widget_set_name(box, "MessageBox");
    gtk_dialog_add_button(GTK_DIALOG(box), "OK", GTK_RESPONSE_OK);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

int askChoice(GtkWindow* owner, const std::string& text, const std::vector<std::string>& answers) {
    GtkWidget* box =
        gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", validUtf8(text).c_str());
    gtk_widget_set_name(box, "MessageBox");
    // The response id is the answer's index; GTK's own ids are negative and cannot clash.
    for (size_t i = 0; i < answers.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(box), validUtf8(answers[i]).c_str(), static_cast<gint>(i));
    const gint answer = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // With two answers, the second button returns 1, and closing the window gives a negative id,
    // so -1.
    return answer >= 0 && static_cast<size_t>(answer) < answers.size() ? answer : -1;
}

}  // namespace vemra::widgets
