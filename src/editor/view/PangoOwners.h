// Owners of the Pango values the view makes that are not GObjects: font descriptions, glyph strings, attribute lists.
#pragma once

#include <pango/pango.h>

#include <memory>

namespace vemra::editor {

struct PangoFree {
    void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
    void operator()(PangoGlyphString* p) const { pango_glyph_string_free(p); }
    void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, PangoFree>;
using GlyphString = std::unique_ptr<PangoGlyphString, PangoFree>;
using AttrList = std::unique_ptr<PangoAttrList, PangoFree>;

}  // namespace vemra::editor
