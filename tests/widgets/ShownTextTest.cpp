// Text with broken UTF-8 reaches every kind of control only as valid UTF-8, the broken bytes marked.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "support/GuiHarness.h"
#include "system/ValidUtf8.h"
#include "widgets/Edit.h"
#include "widgets/ErrorReport.h"
#include "widgets/FileDialog.h"
#include "widgets/GHandle.h"
#include "widgets/ListBox.h"
#include "widgets/Memo.h"
#include "widgets/MessageBox.h"
#include "widgets/ShownText.h"
#include "widgets/StatusBar.h"

namespace vemra::widgets {
namespace {

using namespace vemra::test;

// What fpc says of a Russian letter, a file name in another code page, and a NUL.
const std::string kBroken = std::string("символ \"'\xD1'\" файл \xCF\xF0\xE8\xEC\xE5\xF0.pas ") + '\0' + "!";

void expectShownWithMarks(const std::string& shown) {
    EXPECT_TRUE(isValidUtf8(shown)) << shown;
    EXPECT_NE(shown.find(kReplacementCharacter), std::string::npos) << shown;
    EXPECT_EQ(shown, validUtf8(kBroken));
}

// Each setter of the widgets layer; what the control then holds is read back
// from GTK itself.
TEST(ShownText, EveryControlGetsValidUtf8) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* box = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    GtkWidget* label = gtk_label_new("");
    GtkWidget* entry = gtk_entry_new();
    GtkWidget* textView = gtk_text_view_new();
    GtkWidget* bar = gtk_statusbar_new();
    GtkWidget* tree = gtk_tree_view_new();
    for (GtkWidget* w : {label, entry, textView, bar, tree}) gtk_box_pack_start(GTK_BOX(box), w, FALSE, FALSE, 0);

    setWindowTitle(GTK_WINDOW(window), kBroken);
    expectShownWithMarks(gtk_window_get_title(GTK_WINDOW(window)));
    setLabelText(label, kBroken);
    expectShownWithMarks(gtk_label_get_text(GTK_LABEL(label)));
    setTooltip(label, kBroken);
    const GMallocPtr<gchar> tip(gtk_widget_get_tooltip_text(label));
    expectShownWithMarks(tip.get());
    setTooltip(label, "");
    EXPECT_FALSE(gtk_widget_get_has_tooltip(label));

    Edit edit(entry);
    edit.setText(kBroken);
    expectShownWithMarks(edit.text());
    Memo memo(textView);
    memo.add(kBroken);
    expectShownWithMarks(memo.text());
    StatusBar status(bar);
    status.setSimpleText(kBroken);
    const auto barTexts = labelTexts(bar);
    ASSERT_FALSE(barTexts.empty());
    expectShownWithMarks(barTexts.front());
    {
        ListBox list(tree);
        list.setItems({kBroken});
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(tree));
        GtkTreeIter it;
        ASSERT_TRUE(gtk_tree_model_get_iter_first(model, &it));
        gchar* row = nullptr;
        gtk_tree_model_get(model, &it, 0, &row, -1);
        const GMallocPtr<gchar> owned(row);
        expectShownWithMarks(owned.get());
    }

    showAndWait(window);
    pump();
    gtk_widget_destroy(window);
}

TEST(ShownText, MessageBoxesGetValidUtf8) {
    for (const bool errorReport : {false, true}) {
        SCOPED_TRACE(errorReport ? "error report" : "message box");
        std::vector<std::string> seen;
        answerNextDialog([&](GtkWindow* w) {
            seen = labelTexts(GTK_WIDGET(w));
            clickButton(findButtonByLabel(GTK_WIDGET(w), "OK"));
        });
        if (errorReport) ErrorReport::showBox(kBroken);
        else showMessage(nullptr, kBroken);
        bool found = false;
        for (const auto& text : seen) {
            EXPECT_TRUE(isValidUtf8(text)) << text;
            found = found || text == validUtf8(kBroken);
        }
        EXPECT_TRUE(found);
    }
}

// The first entry inside `root`: a save dialog's name field.
GtkWidget* firstEntry(GtkWidget* root) {
    if (GTK_IS_ENTRY(root)) return root;
    if (!GTK_IS_CONTAINER(root)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(root));
    GtkWidget* found = nullptr;
    for (GList* c = children; c && !found; c = c->next) found = firstEntry(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

// A save dialog proposes the name of a file read from the disk, which may be
// in another code page; its title and its filter's name are shown as well.
TEST(ShownText, AFileDialogGetsValidUtf8) {
    FileDialog dialog(FileDialog::Kind::Save, kBroken + "|*.pas", ".pas", kBroken);
    dialog.setTitle(kBroken);
    std::string title, name, filter;
    answerNextDialog([&](GtkWindow* w) {
        title = gtk_window_get_title(w) ? gtk_window_get_title(w) : "";
        GtkWidget* entry = firstEntry(GTK_WIDGET(w));
        if (entry) name = gtk_entry_get_text(GTK_ENTRY(entry));
        if (GtkFileFilter* f = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(w))) filter = gtk_file_filter_get_name(f);
        gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
    });
    EXPECT_FALSE(dialog.execute(nullptr).has_value());
    expectShownWithMarks(title);
    expectShownWithMarks(name);
    expectShownWithMarks(filter);
}

}  // namespace
}  // namespace vemra::widgets
