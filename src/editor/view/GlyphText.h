// Text drawn in the editor's own face straight from shaped glyphs, for the characters that face is sure to show.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "editor/view/PangoOwners.h"
#include "widgets/GHandle.h"

namespace vemra::editor {

// A Pango layout finds a font for every character, breaks the text into
// lines and measures each font it meets on every paint; a row of code needs
// none of that when its one face has every character. This shapes such text
// in that face and draws the glyphs, and says no to anything else (another
// script, a character the face lacks), which the caller then lays out.
class GlyphText {
public:
    enum class Face { Regular, Bold, Italic, BoldItalic };

    // Forgets the faces loaded so far: they are loaded again, in `context`
    // from `font`, the first time each is shaped.
    void setFont(PangoContext* context, const PangoFontDescription* font);

    // The glyphs of `text` in `face`, or nothing when the text holds a
    // character outside the scripts drawn left to right in one face, or one
    // the face has no glyph for.
    GlyphString shape(std::string_view text, Face face);
    // The logical rectangle of `text` shaped in `face` (its top above the
    // baseline, negative), as a layout of it measures; nothing when shape() refuses it.
    std::optional<PangoRectangle> extents(std::string_view text, Face face);
    // Draws `glyphs` of `face` with their baseline at (x, baseline).
    void draw(cairo_t* cr, Face face, PangoGlyphString* glyphs, double x, double baseline);

    static Face faceOf(bool bold, bool italic) {
        return bold ? (italic ? Face::BoldItalic : Face::Bold) : (italic ? Face::Italic : Face::Regular);
    }

    // The face, loaded the first time it is asked for after a font was set
    // or the context's font settings changed; null without a font set.
    PangoFont* font(Face face);

private:
    GlyphString shapeAnew(std::string_view text, Face face);
    // Drops the faces and the shaped texts, and notes the context's state.
    void forget();
    // Forgets them when the context's font settings changed since.
    void followContext();

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    widgets::GObjectRef<PangoContext> context_;
    FontDescription description_;
    std::array<widgets::GObjectRef<PangoFont>, 4> fonts_;
    guint serial_ = 0;  // the context's serial when the faces were last dropped
    // The glyphs of texts shaped before in each face; null where shape() refused.
    std::array<std::unordered_map<std::string, GlyphString, TextHash, std::equal_to<>>, 4> shaped_;
};

}  // namespace vemra::editor
