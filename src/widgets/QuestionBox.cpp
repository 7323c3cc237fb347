// The Yes/No/Cancel question box over GtkMessageDialog.
#include "widgets/QuestionBox.h"

namespace vemra::widgets {

Answer askYesNoCancel(GtkWindow* owner, const std::string& question) {
    GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
                                            question.c_str());
    gtk_widget_set_name(box, "QuestionBox");
    gtk_dialog_add_buttons(GTK_DIALOG(box), "Да", GTK_RESPONSE_YES, "Нет", GTK_RESPONSE_NO, "Отмена",
                           GTK_RESPONSE_CANCEL, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    if (response == GTK_RESPONSE_YES) return Answer::Yes;
    if (response == GTK_RESPONSE_NO) return Answer::No;
    return Answer::Cancel;
}

}  // namespace vemra::widgets
