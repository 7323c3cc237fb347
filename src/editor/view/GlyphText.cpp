// Shaping in one face without a layout: the scripts it takes, the faces loaded when first used, drawing at a baseline.
#include "editor/view/GlyphText.h"

#include <pango/pangocairo.h>

#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

// Latin, Greek, Cyrillic and Armenian with their signs: written left to
// right and shaped letter by letter. A face without some of them (most code
// fonts lack Armenian) says so with unknown glyphs, and the row goes to a
// layout. Controls never reach here as themselves (the rows show them as
// marks beyond this range).
bool oneFaceScript(char32_t c) { return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x590); }

}  // namespace

void GlyphText::setFont(PangoContext* context, const PangoFontDescription* font) {
    context_ = widgets::GObjectRef<PangoContext>::share(context);
    description_.reset(pango_font_description_copy(font));
    forget();
}

void GlyphText::forget() {
    for (auto& f : fonts_) f = {};
    for (auto& s : shaped_) s.clear();
    serial_ = context_ ? pango_context_get_serial(context_.get()) : 0;
}

void GlyphText::followContext() {
    // The desktop's font settings (hinting, smoothing) reach the context
    // while the program runs, and the layouts follow them: so do the faces.
    if (context_ && pango_context_get_serial(context_.get()) != serial_) forget();
}

PangoFont* GlyphText::font(Face face) {
    followContext();
    auto& f = fonts_[static_cast<size_t>(face)];
    if (!f && context_) {
        const FontDescription d(pango_font_description_copy(description_.get()));
        const bool bold = face == Face::Bold || face == Face::BoldItalic;
        const bool italic = face == Face::Italic || face == Face::BoldItalic;
        pango_font_description_set_weight(d.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(d.get(), italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        f = widgets::GObjectRef<PangoFont>::adopt(pango_context_load_font(context_.get(), d.get()));
    }
    return f.get();
}

GlyphString GlyphText::shape(std::string_view text, Face face) {
    // Rows of code repeat their words, signs and indents, so most runs were
    // shaped before; a long run seldom comes again and is not kept.
    constexpr size_t kLongest = 32, kMost = 512;
    followContext();
    if (text.size() > kLongest) return shapeAnew(text, face);
    auto& shaped = shaped_[static_cast<size_t>(face)];
    auto at = shaped.find(text);
    if (at == shaped.end()) {
        if (shaped.size() >= kMost) shaped.clear();
        at = shaped.emplace(std::string(text), shapeAnew(text, face)).first;
    }
    return GlyphString(at->second ? pango_glyph_string_copy(at->second.get()) : nullptr);
}

GlyphString GlyphText::shapeAnew(std::string_view text, Face face) {
    for (Byte at{0}; at < utf8::endOf(text); at = utf8::nextBoundary(text, at)) {
        const utf8::Char c = utf8::decode(text, at);
        if (c.bad || !oneFaceScript(c.code)) return nullptr;
    }
    if (text.empty()) return GlyphString(pango_glyph_string_new());  // HarfBuzz calls an empty text a failure
    PangoFont* f = font(face);
    if (!f) return nullptr;
    PangoAnalysis analysis{};
    analysis.font = f;
    analysis.level = 0;
    analysis.gravity = PANGO_GRAVITY_SOUTH;
    analysis.script = PANGO_SCRIPT_COMMON;
    analysis.language = pango_context_get_language(context_.get());
    GlyphString glyphs(pango_glyph_string_new());
    // Rounded as the layouts of the same context round them, so a row drawn
    // either way puts every glyph on the same pixel.
    const auto flags = pango_context_get_round_glyph_positions(context_.get()) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    const int length = static_cast<int>(text.size());
    pango_shape_with_flags(text.data(), length, text.data(), length, &analysis, glyphs.get(), flags);
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return nullptr;  // the face lacks it
    }
    return glyphs;
}

std::optional<PangoRectangle> GlyphText::extents(std::string_view text, Face face) {
    const GlyphString g = shape(text, face);
    if (!g) return std::nullopt;
    PangoRectangle logical{};
    pango_glyph_string_extents(g.get(), font(face), nullptr, &logical);
    return logical;
}

void GlyphText::draw(cairo_t* cr, Face face, PangoGlyphString* glyphs, double x, double baseline) {
    cairo_move_to(cr, x, baseline);
    pango_cairo_show_glyph_string(cr, font(face), glyphs);
}

}  // namespace vemra::editor
