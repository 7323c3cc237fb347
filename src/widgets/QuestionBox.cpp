// The question box, built on GTK's message dialog.
#include "widgets/QuestionBox.h"

#include "system/ValidUtf8.h"

namespace vemra::widgets {

// Runs a modal question whose buttons answer with their index in `answers`, and adds a Cancel
// button after them. askYesNoCancel builds on it, turning the index into an Answer.
int askQuestion(GtkWindow* owner, const std::string& text, const std::vector<std::string>& answers) {
    GtkWidget* box =
        gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", validUtf8(text).c_str());
    gtk_widget_set_name(box, "QuestionBox");
    for (size_t i = 0; i < answers.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(box), validUtf8(answers[i]).c_str(), static_cast<gint>(i));
    gtk_dialog_add_button(GTK_DIALOG(box), kCancelLabel, GTK_RESPONSE_CANCEL);
    // A stray Enter must not decide: Cancel is what it presses.
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
    const gint answer = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // Cancel, Escape and the window's close button all give negative ids and end as -1.
    return answer >= 0 && static_cast<size_t>(answer) < answers.size() ? answer : -1;
}

Answer askYesNoCancel(GtkWindow* owner, const std::string& question) {
    // The cases follow the order of this list: index 0 is Yes, 1 is No, and -1 falls to Cancel.
    switch (askQuestion(owner, question, {"Да", "Нет"})) {
    case 0: return Answer::Yes;
    case 1: return Answer::No;
    default: return Answer::Cancel;
    }
}

}  // namespace vemra::widgets
