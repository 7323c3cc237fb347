// Text drawn from glyphs in the editor's face: the same pixels and measures a Pango layout gives, and a refusal for what the face cannot show.
#include "editor/view/GlyphText.h"
#include "editor/view/GdkDrawing.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

namespace vemra::editor {
namespace {

// Draws the same strings on equal white surfaces, once through a Pango layout and once through
// glyphs_, and compares the bytes, so the layout is the reference for the glyph path. laidOut also
// leaves the baseline and the logical extents in the fixture, so it has to run before the glyphs
// are placed and measured. The other tests change the font size or the context's options under a
// living glyphs_, or give it text that shape must refuse.
constexpr int kWidth = 400, kHeight = 40;

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

class GlyphTextTest : public ::testing::Test {
protected:
    GlyphTextTest()
        : context_(widgets::GObjectRef<PangoContext>::adopt(pango_font_map_create_context(pango_cairo_font_map_get_default()))),
          font_(pango_font_description_from_string("Courier New,Liberation Mono,monospace")) {
        // An absolute size is in device units, 15 pixels here, so the screen's resolution does not
        // affect the measures.
        pango_font_description_set_absolute_size(font_.get(), 15 * PANGO_SCALE);
        glyphs_.setFont(context_.get(), font_.get());
    }

    // A new image surface is all zero, which is black in RGB24, so black text would not show
    // without the white paint.
    static Surface blank() {
        Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
        const CairoContext cr(cairo_create(s.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        return s;
    }

    // The text as a layout of the same font draws it with its top at y 5.
    Surface laidOut(const std::string& text, bool bold, bool italic) {
        Surface s = blank();
        const CairoContext cr(cairo_create(s.get()));
        const widgets::GObjectRef<PangoLayout> layout = widgets::GObjectRef<PangoLayout>::adopt(pango_layout_new(context_.get()));
        // A copy takes the weight and style, because glyphs_ was set up from font_ and later cases
        // need it plain.
        const FontDescription d(pango_font_description_copy(font_.get()));
        if (bold) pango_font_description_set_weight(d.get(), PANGO_WEIGHT_BOLD);
        if (italic) pango_font_description_set_style(d.get(), PANGO_STYLE_ITALIC);
        pango_layout_set_font_description(layout.get(), d.get());
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_move_to(cr.get(), 3, 5);
        pango_cairo_show_layout(cr.get(), layout.get());
        // Both measures are in Pango units, 1024 to the pixel, and belong to the last text laid
        // out.
        baseline_ = pango_layout_get_baseline(layout.get());
        pango_layout_get_extents(layout.get(), nullptr, &logical_);
        return s;
    }

    // An exact comparison without tolerance. Both surfaces are read with the stride of the first,
    // so they must share size and format, as those from blank() do.
    static bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
        cairo_surface_flush(a);
        cairo_surface_flush(b);
        const int stride = cairo_image_surface_get_stride(a);
        return std::equal(cairo_image_surface_get_data(a), cairo_image_surface_get_data(a) + stride * kHeight,
                          cairo_image_surface_get_data(b));
    }

    widgets::GObjectRef<PangoContext> context_;
    FontDescription font_;
    GlyphText glyphs_;
    int baseline_ = 0;
    PangoRectangle logical_{};
};

TEST_F(GlyphTextTest, DrawsAndMeasuresAsALayoutDoesInEachFace) {
    struct Case {
        const char* text;
        bool bold, italic;
    };
    const Case cases[] = {
        {"program Squares; // x := a[i] * 2;", false, false},
        {"begin writeln('Введите число: '); end.", true, false},
        {"{ пауза перед выходом } ёЁ «»", false, true},
        {"Ωμέγα ÄÖÜß ĳ", true, true},
    };
    for (const Case& c : cases) {
        const Surface expected = laidOut(c.text, c.bold, c.italic);
        const GlyphText::Face face = GlyphText::faceOf(c.bold, c.italic);
        const GlyphString g = glyphs_.shape(c.text, face);
        ASSERT_TRUE(g) << c.text;
        const Surface drawn = blank();
        const CairoContext cr(cairo_create(drawn.get()));
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        // The layout was placed by its top, the glyphs go by their baseline: a baseline of 12288
        // units is 12 pixels, giving y 17.
        glyphs_.draw(cr.get(), face, g.get(), 3, 5 + pango_units_to_double(baseline_));
        EXPECT_TRUE(samePixels(expected.get(), drawn.get())) << c.text;
        // The editor's grid (line height, baseline, column width) comes from these.
        const auto extents = glyphs_.extents(c.text, face);
        ASSERT_TRUE(extents) << c.text;
        // Glyph extents count from the baseline with up as negative, so the top lies at minus the
        // layout's baseline.
        EXPECT_EQ(extents->y, -baseline_) << c.text;
        EXPECT_EQ(extents->height, logical_.height) << c.text;
        EXPECT_EQ(extents->width, logical_.width) << c.text;
    }
}

TEST_F(GlyphTextTest, ANewFontSizeShapesAgain) {
    // Shaped texts are kept; a new size must not draw with the old glyphs.
    const auto width = [&](const char* text) {
        // A refusal becomes -1, which the check for a positive width catches.
        const GlyphString g = glyphs_.shape(text, GlyphText::Face::Bold);
        return g ? pango_glyph_string_get_width(g.get()) : -1;
    };
    const int small = width("begin");
    ASSERT_GT(small, 0);
    EXPECT_EQ(width("begin"), small);
    pango_font_description_set_absolute_size(font_.get(), 30 * PANGO_SCALE);
    // font_ is the same object changed in place, so it is handed over again for the new size.
    glyphs_.setFont(context_.get(), font_.get());
    // Doubling the size about doubles the width; asking for half as much again leaves room for
    // rounded advances. A width of 46080 must grow beyond 69120.
    EXPECT_GT(width("begin"), small * 3 / 2);
}

TEST_F(GlyphTextTest, NewFontSettingsOfTheContextLoadTheFacesAgain) {
    // The desktop's hinting and smoothing reach the context at run time.
    const auto before = widgets::GObjectRef<PangoFont>::share(glyphs_.font(GlyphText::Face::Regular));
    // The reference held here keeps the old font alive, so a newly loaded one cannot get the same
    // address and pass for it below.
    ASSERT_TRUE(before);
    EXPECT_EQ(glyphs_.font(GlyphText::Face::Regular), before.get());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
    // No setFont comes in between: font() itself has to notice the context's new options.
    EXPECT_NE(glyphs_.font(GlyphText::Face::Regular), before.get());
    EXPECT_TRUE(glyphs_.shape("begin", GlyphText::Face::Regular));
}

// One character the face lacks refuses the whole string, even among Latin letters.
TEST_F(GlyphTextTest, RefusesWhatTheFaceCannotShowAlone) {
    // Other scripts, signs beyond the face, controls: a layout finds them a font.
    for (const char* text : {"x := '中文';", "// 😀", "s := 'שלום';", "'مرحبا'", "Բարեւ", "a\tb", "\x7f", "a\xEF\xBF\xBD"})
        EXPECT_FALSE(glyphs_.shape(text, GlyphText::Face::Regular)) << text;
    // Empty text is no refusal: it gives a glyph string that tests as true.
    EXPECT_TRUE(glyphs_.shape("", GlyphText::Face::Regular));
}

}  // namespace
}  // namespace vemra::editor
