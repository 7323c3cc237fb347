// Owning the clipboard with our own text and reading it back with its mode.
#include "editor/view/ClipboardText.h"

#include <memory>

#include "widgets/GHandle.h"

namespace vemra::editor {
namespace {

// The own target's data: one byte for the mode, then the text.
constexpr const char* kModeTarget = "application/x-vemra-selection";
constexpr guint kPlainInfo = 0;
constexpr guint kModeInfo = 1;

void provide(GtkClipboard*, GtkSelectionData* data, guint info, gpointer owner) {
    const auto* content = static_cast<const ClipboardText*>(owner);
    if (info == kModeInfo) {
        std::string bytes(1, static_cast<char>(content->copiedAs));
        bytes += content->text;
        gtk_selection_data_set(data, gdk_atom_intern_static_string(kModeTarget), 8, reinterpret_cast<const guchar*>(bytes.data()),
                               static_cast<gint>(bytes.size()));
    } else {
        gtk_selection_data_set_text(data, content->text.data(), static_cast<gint>(content->text.size()));
    }
}

// GTK calls this when another owner takes the clipboard, or when the text is replaced.
void release(GtkClipboard*, gpointer owner) { delete static_cast<ClipboardText*>(owner); }

}  // namespace

void putOnClipboard(GtkClipboard* clipboard, ClipboardText content) {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(list, gdk_atom_intern_static_string(kModeTarget), 0, kModeInfo);
    gtk_target_list_add_text_targets(list, kPlainInfo);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    auto owned = std::make_unique<ClipboardText>(std::move(content));
    // On success the clipboard owns the content until release() runs.
    if (gtk_clipboard_set_with_data(clipboard, targets, static_cast<guint>(count), provide, release, owned.get()))
        owned.release();
    gtk_target_table_free(targets, count);
}

std::optional<ClipboardText> takeFromClipboard(GtkClipboard* clipboard) {
    const std::unique_ptr<GtkSelectionData, decltype(&gtk_selection_data_free)> own(
        gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern_static_string(kModeTarget)), &gtk_selection_data_free);
    if (own) {
        const gint length = gtk_selection_data_get_length(own.get());
        const guchar* bytes = gtk_selection_data_get_data(own.get());
        if (length >= 1 && bytes && bytes[0] <= static_cast<guchar>(SelectionMode::Line))
            return ClipboardText{std::string(reinterpret_cast<const char*>(bytes) + 1, static_cast<size_t>(length - 1)),
                                 static_cast<SelectionMode>(bytes[0])};
    }
    const widgets::GMallocPtr<gchar> text(gtk_clipboard_wait_for_text(clipboard));
    if (!text) return std::nullopt;
    return ClipboardText{text.get(), SelectionMode::Normal};
}

}  // namespace vemra::editor
