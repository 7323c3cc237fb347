// Access to the GResource bundle that the build compiles from resources/.
#include "widgets/Resources.h"

#include <gio/gio.h>

#include "system/Error.h"

// Finds embedded data by path, registering the bundle first so that callers need no set-up step. A
// null result from the lookup becomes an Error that names the path.
extern "C" void vemra_register_resource(void);

namespace vemra::widgets {

void Resources::ensureRegistered() {
    // The initializer of a function-local static runs once, even when several threads arrive
    // together.
    static const bool registered = [] {
        vemra_register_resource();
        return true;
    }();
    (void)registered;
}

std::string Resources::text(const std::string& path) {
    ensureRegistered();
    GErrorPtr err;
    GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, err.out());
    if (!bytes) throw Error("Missing resource \"" + path + "\"");
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // Copied by size, so zero bytes inside the data survive, and before the unref that may free
    // it.
    std::string out(data, size);
    g_bytes_unref(bytes);
    return out;
}

GObjectRef<GdkPixbuf> Resources::picture(const std::string& path) {
    ensureRegistered();
    GErrorPtr err;
    GdkPixbuf* pix = gdk_pixbuf_new_from_resource(path.c_str(), err.out());
    if (!pix) throw Error("Missing picture \"" + path + "\"");
    return GObjectRef<GdkPixbuf>::adopt(pix);
}

}  // namespace vemra::widgets
