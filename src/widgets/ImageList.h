// A numbered list of pictures of one size, decoded once from the compiled-in resources.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "widgets/GHandle.h"

namespace vemra::widgets {

class ImageList {
public:
    // Loads every picture under the resource folder `folder` (e.g.
    // "/vemra/icons/menu/"); their order by file name gives the indexes.
    explicit ImageList(const std::string& folder);
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    size_t count() const { return pictures_.size(); }
    // The picture at `index`; throws vemra::Error for an index the list lacks.
    GdkPixbuf* picture(size_t index) const;
    // A new image widget showing the picture at `index`.
    GtkWidget* image(size_t index) const { return gtk_image_new_from_pixbuf(picture(index)); }
    // Makes the picture at `index` the whole content of a button that has no
    // caption, centred by the image itself. GTK's own button image would wrap
    // it in an alignment and a box: three controls where one does, for every
    // toolbar button, all of them made and measured before the first screen.
    void showOn(GtkButton* button, size_t index) const;

private:
    std::string folder_;
    std::vector<GObjectRef<GdkPixbuf>> pictures_;
};

}  // namespace vemra::widgets
