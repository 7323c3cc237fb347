// Open, save and select-directory dialogs with a filter, a default extension and a remembered folder.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace vemra::widgets {

class FileDialog {
public:
    enum class Kind { Open, Save, SelectDirectory };

    // `filter` is "Display name|pattern"; `defaultExt` (".pas", or empty) is
    // added to a confirmed name that has no extension and names no existing file.
    FileDialog(Kind kind, std::string filter, std::string defaultExt, std::string proposedName = {});
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // The window's title, naming its action ("Сохранить как").
    void setTitle(std::string title) { title_ = std::move(title); }

    // Runs the dialog modally over `owner`; the chosen path, or nothing when cancelled.
    // It opens in `folder` when given, else in the folder of the file chosen
    // last; a save dialog proposes `name` when given, else the proposed name
    // it was made with. The process's current directory is never changed.
    std::optional<std::string> execute(GtkWindow* owner, const std::string& folder = {}, const std::string& name = {});

    // The name the dialog would return for what the user typed (tests and the dialog share it).
    std::string withDefaultExt(const std::string& path) const;
    const std::string& lastFolder() const { return lastFolder_; }

    // Name of the dialog window, so tests can tell which dialog came up.
    static constexpr const char* kWidgetName = "FileDialog";

private:
    Kind kind_;
    std::string filterName_;
    std::string filterPattern_;
    std::string defaultExt_;
    std::string proposedName_;
    std::string title_;
    std::string lastFolder_;
};

}  // namespace vemra::widgets
