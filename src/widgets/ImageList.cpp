// Image lists from resource folders.
#include "widgets/ImageList.h"

#include <gio/gio.h>

#include <algorithm>

#include "system/Error.h"
#include "widgets/Resources.h"

namespace vemra::widgets {

// Enumerates a resource folder, sorts the names and decodes each picture into pictures_, which the
// other methods index. The sort compares bytes, so "10.png" takes a lower index than "2.png".
ImageList::ImageList(const std::string& folder) : folder_(folder) {
    Resources::ensureRegistered();
    GErrorPtr err;
    gchar** names = g_resources_enumerate_children(folder.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, err.out());
    if (!names) throw Error("Missing picture folder \"" + folder + "\"");
    std::vector<std::string> sorted;
    for (gchar** n = names; *n; ++n) sorted.emplace_back(*n);
    g_strfreev(names);
    std::sort(sorted.begin(), sorted.end());
    // The names come back without their folder and are appended as they stand, so `folder` has to
    // end in a slash.
    for (const auto& n : sorted) pictures_.push_back(Resources::picture(folder + n));
}

GdkPixbuf* ImageList::picture(size_t index) const {
    if (index >= pictures_.size()) throw Error("Picture " + std::to_string(index) + " is missing from \"" + folder_ + "\"");
    // The pointer is borrowed: pictures_ keeps its own reference.
    return pictures_[index].get();
}

void ImageList::showOn(GtkButton* button, size_t index) const {
    // A button holds a single child, so the old one must go before the new image can be added.
    if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(button))) gtk_container_remove(GTK_CONTAINER(button), old);
    GtkWidget* im = image(index);
    gtk_container_add(GTK_CONTAINER(button), im);
    gtk_widget_show(im);
}

}  // namespace vemra::widgets
