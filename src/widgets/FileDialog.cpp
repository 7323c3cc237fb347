// File dialogs over GtkFileChooserDialog.
#include "widgets/FileDialog.h"

#include "system/Paths.h"
#include "system/ValidUtf8.h"
#include "widgets/GHandle.h"

namespace vemra::widgets {

// The first '|' splits the filter: "Pascal files|*.pas" gives the name "Pascal files" and the
// pattern "*.pas". Without a bar the whole text becomes the name and the pattern stays empty,
// which makes execute() add no filter.
FileDialog::FileDialog(Kind kind, std::string filter, std::string defaultExt, std::string proposedName)
    : kind_(kind), defaultExt_(std::move(defaultExt)), proposedName_(std::move(proposedName)) {
    const auto bar = filter.find('|');
    filterName_ = filter.substr(0, bar);
    filterPattern_ = bar == std::string::npos ? std::string() : filter.substr(bar + 1);
}

// An existing file is returned as typed, even without an extension. The dot is looked for in the
// last path component alone, so with ".pas" a new "/src/v1.2/unit" becomes "/src/v1.2/unit.pas",
// while ".profile" counts as having an extension already.
std::string FileDialog::withDefaultExt(const std::string& path) const {
    if (defaultExt_.empty() || fileExists(path)) return path;
    const auto slash = path.rfind('/');
    const auto base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.find('.') != std::string::npos) return path;
    return path + defaultExt_;
}

std::optional<std::string> FileDialog::execute(GtkWindow* owner, const std::string& folder, const std::string& name) {
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
    const char* accept = GTK_STOCK_OPEN;
    if (kind_ == Kind::Save) {
        action = GTK_FILE_CHOOSER_ACTION_SAVE;
        accept = GTK_STOCK_SAVE;
    } else if (kind_ == Kind::SelectDirectory) {
        action = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    }
    // The title, the filter's name and the proposed name are shown as UTF-8
    // (a proposed name may come from a file named in another code page); the
    // folder is a file system path and goes as it is.
    const std::string title = validUtf8(title_);
    GtkWidget* dlg = gtk_file_chooser_dialog_new(title.empty() ? nullptr : title.c_str(), owner, action, GTK_STOCK_CANCEL,
                                                 GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_widget_set_name(dlg, kWidgetName);
    gtk_dialog_set_default_response(GTK_DIALOG(dlg), GTK_RESPONSE_ACCEPT);
    auto* chooser = GTK_FILE_CHOOSER(dlg);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    if (!filterPattern_.empty()) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, validUtf8(filterName_).c_str());
        gtk_file_filter_add_pattern(f, filterPattern_.c_str());
        gtk_file_chooser_add_filter(chooser, f);
    }
    // Always a real folder: in GTK's "Recently Used" place a typed name cannot be saved.
    const std::string& start = folder.empty() ? lastFolder_ : folder;
    if (!start.empty()) gtk_file_chooser_set_current_folder(chooser, start.c_str());
    const std::string& proposed = name.empty() ? proposedName_ : name;
    if (kind_ == Kind::Save && !proposed.empty()) gtk_file_chooser_set_current_name(chooser, validUtf8(proposed).c_str());

    std::optional<std::string> result;
    if (gtk_dialog_run(GTK_DIALOG(dlg)) == GTK_RESPONSE_ACCEPT) {
        GMallocPtr<gchar> name(gtk_file_chooser_get_filename(chooser));
        if (name) {
            result = kind_ == Kind::SelectDirectory ? std::string(name.get()) : withDefaultExt(name.get());
            lastFolder_ = kind_ == Kind::SelectDirectory ? *result : dirWithoutSeparator(*result);
        }
    }
    gtk_widget_destroy(dlg);
    return result;
}

}  // namespace vemra::widgets
