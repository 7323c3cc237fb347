// The program's compiled-in resources: layouts and pictures.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "widgets/GHandle.h"

namespace vemra::widgets {

class Resources {
public:
    // Registers the resource bundle once; every accessor calls it.
    static void ensureRegistered();
    // The bytes stored under `path`; throws vemra::Error when missing.
    static std::string text(const std::string& path);
    // A picture stored under `path`, decoded once per call.
    static GObjectRef<GdkPixbuf> picture(const std::string& path);
};

}  // namespace vemra::widgets
