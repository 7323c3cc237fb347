// Row painting: glyphs shaped in the editor's face where it has them all, else one reused Pango layout with the runs as attributes.
#include "editor/view/LinePainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/view/GdkDrawing.h"

namespace vemra::editor {
namespace {

constexpr int kTextMargin = 2;  // blank pixels between the gutter and the first column
constexpr int kMinPixelHeight = 4;

void fill(cairo_t* cr, Rgb c, double x, double y, double w, double h) {
    setColour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Multiplying by 257 spreads 0..255 evenly over Pango's 16-bit range: 255 becomes 65535 and 128
// becomes 32896. A shift by 8 would leave full white short of the maximum.
guint16 channel(uint8_t v) { return static_cast<guint16>(v * 257); }

void addAttr(PangoAttrList* list, PangoAttribute* a, int from, int to) {
    a->start_index = static_cast<guint>(from);
    a->end_index = static_cast<guint>(to);
    pango_attr_list_insert(list, a);
}

}  // namespace

LinePainter::LinePainter() = default;
LinePainter::~LinePainter() = default;

void LinePainter::setFont(PangoContext* context, int pixelHeight) {
    // Courier New where it exists (fonts-liberation gives a metric twin of
    // it); otherwise whatever face the system has for monospace.
    font_.reset(pango_font_description_from_string("Courier New,Liberation Mono,monospace"));
    pango_font_description_set_absolute_size(font_.get(), std::max(pixelHeight, kMinPixelHeight) * PANGO_SCALE);
    layout_ = widgets::GObjectRef<PangoLayout>::adopt(pango_layout_new(context));
    pango_layout_set_font_description(layout_.get(), font_.get());
    glyphs_.setFont(context, font_.get());

    // Measure real glyphs: the grid must match what is drawn. The glyphs'
    // own extents give what a layout of them reports, without the font
    // measuring a whole sample text first, which costs a start 4 million
    // instructions.
    constexpr std::string_view kSample = "MMMMMMMMMM";
    PangoRectangle logical{};
    if (const auto extents = glyphs_.extents(kSample, GlyphText::Face::Regular)) {
        logical = *extents;
        baseline_ = -logical.y;
    } else {
        pango_layout_set_text(layout_.get(), kSample.data(), static_cast<int>(kSample.size()));
        pango_layout_get_extents(layout_.get(), nullptr, &logical);
        baseline_ = pango_layout_get_baseline(layout_.get());
    }
    lineHeight_ = std::max(1, PANGO_PIXELS_CEIL(logical.height));
    charWidth_ = std::max(1, PANGO_PIXELS(logical.width / static_cast<int>(kSample.size())));
    logicalHeight_ = logical.height;
}

void LinePainter::drawPlain(cairo_t* cr, std::string_view text, double x, int y) {
    if (const GlyphString g = glyphs_.shape(text, GlyphText::Face::Regular)) {
        glyphs_.draw(cr, GlyphText::Face::Regular, g.get(), x, y + pango_units_to_double(baseline_));
        return;
    }
    pango_layout_set_attributes(layout_.get(), nullptr);
    pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_.get());
}

bool LinePainter::paintRunGlyphs(cairo_t* cr, const DisplayRow& row, int x0, int y, const ThemeColours& theme) {
    struct Piece {
        GlyphString glyphs;
        GlyphText::Face face;
        TextStyle look;
        double width;
    };
    std::vector<Piece> pieces;
    pieces.reserve(row.runs.size());
    for (const DisplayRun& run : row.runs) {
        if (run.text.empty()) continue;
        const TextStyle look = lookOf(run, theme);
        if (look.underline || look.strikeOut) return false;  // lines only a layout draws
        const GlyphText::Face face = GlyphText::faceOf(look.bold, look.italic);
        GlyphString glyphs = glyphs_.shape(run.text, face);
        if (!glyphs) return false;
        const double width = pango_units_to_double(pango_glyph_string_get_width(glyphs.get()));
        pieces.push_back(Piece{std::move(glyphs), face, look, width});
    }
    // Backgrounds first, as a layout lays them, so a slanted letter's end
    // is not covered by the next run's background.
    const double height = pango_units_to_double(logicalHeight_);
    double x = x0;
    for (const Piece& p : pieces) {
        if (p.look.background) fill(cr, *p.look.background, x, y, p.width, height);
        x += p.width;
    }
    x = x0;
    const double baseline = y + pango_units_to_double(baseline_);
    for (const Piece& p : pieces) {
        setColour(cr, p.look.foreground.value_or(Rgb{0, 0, 0}));
        glyphs_.draw(cr, p.face, p.glyphs.get(), x, baseline);
        x += p.width;
    }
    return true;
}

// The width follows the number of digits in the highest line number: 1234 is divided down to 1 in
// three steps, giving 4 digits and, at 9 pixels a character, 4 * 9 + 1 = 37 pixels. An empty
// document counts as one line, and the two-digit minimum keeps short files at 19.
GutterLayout LinePainter::gutter(int64_t lineCount) const {
    int digits = 1;
    for (int64_t n = std::max<int64_t>(lineCount, 1); n >= 10; n /= 10) ++digits;
    GutterLayout g;
    g.numbers = std::max(2, digits) * charWidth_ + 1;
    return g;
}

// `digit` must be 0 to 9, since it is turned into a single character. The shared layout is
// borrowed here with another font and handed back with the text font.
void LinePainter::paintBookmark(cairo_t* cr, int digit, int y) {
    // The box and its digit keep one size within the fixed-width area,
    // whatever the text's font, only shrinking to fit a low line.
    constexpr int kBox = 20;
    const int h = lineHeight_;
    // Only the height shrinks; the width stays at kBox. A 17-pixel line gives a box 15 high,
    // starting one pixel below the line's top.
    const int side = std::max(1, std::min(kBox, h - 2));
    const int left = (GutterLayout::kBookmarks - kBox) / 2;
    const int top = y + std::max(0, (h - side) / 2);
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, GutterLayout::kBookmarks, h);
    cairo_clip(cr);
    fill(cr, kBookmarkColour, left, top, kBox, side);

    if (!digitFont_) {
        digitFont_.reset(pango_font_description_from_string("Sans Bold"));
    }
    // The description is kept between calls, but its size is set each time because `side` follows
    // the current line height.
    pango_font_description_set_absolute_size(digitFont_.get(), std::max(6, side - 4) * PANGO_SCALE);
    const char text[2] = {static_cast<char>('0' + digit), '\0'};
    pango_layout_set_attributes(layout_.get(), nullptr);
    pango_layout_set_font_description(layout_.get(), digitFont_.get());
    pango_layout_set_text(layout_.get(), text, 1);
    int w = 0, th = 0;
    pango_layout_get_pixel_size(layout_.get(), &w, &th);
    setColour(cr, Rgb{255, 255, 255});
    cairo_move_to(cr, left + (kBox - w) / 2.0, top + (side - th) / 2.0);
    pango_cairo_show_layout(cr, layout_.get());
    // The line number and the text are drawn next with this same layout; without this they would
    // appear in the digit's font.
    pango_layout_set_font_description(layout_.get(), font_.get());
    cairo_restore(cr);
}

// The two added columns cover the one cut by the right edge and a spare. With a 59-pixel gutter,
// 9-pixel characters and a width of 500, 439 / 9 gives 48, so 50 are drawn. A window narrower than
// the gutter gives zero at the least.
int64_t LinePainter::columnsIn(const GutterLayout& g, int width) const {
    return std::max<int64_t>(0, (width - g.total() - kTextMargin) / charWidth_ + 2);
}

void LinePainter::paint(cairo_t* cr, const DisplayRow& row, const GutterLayout& g, int y, int width, Column firstColumn,
                        const ThemeColours& theme) {
    const int h = lineHeight_;
    // Gutter: bookmarks, numbers and folding on the button face; the change
    // bar in the line's state colour; a gray line on white between gutter and text.
    fill(cr, theme.buttonFace, 0, y, g.total(), h);
    if (row.state == ChangeState::Modified) fill(cr, kChangedColour, g.changeBarLeft(), y, GutterLayout::kChangeBar, h);
    if (row.state == ChangeState::Saved) fill(cr, kSavedColour, g.changeBarLeft(), y, GutterLayout::kChangeBar, h);
    fill(cr, Rgb{255, 255, 255}, g.separatorLeft(), y, GutterLayout::kSeparator, h);
    fill(cr, Rgb{128, 128, 128}, g.separatorLeft(), y, 1, h);

    if (row.bookmark) paintBookmark(cr, *row.bookmark, y);

    const std::string number = std::to_string(row.number);
    setColour(cr, Rgb{0, 0, 0});
    const int numberLeft = g.changeBarLeft() - 1 - static_cast<int>(number.size()) * charWidth_;
    drawPlain(cr, number, numberLeft, y);

    paintFoldMark(cr, row, g, y);

    // Text: backgrounds first, then the runs in one layout.
    const int x0 = g.total() + kTextMargin;
    cairo_save(cr);
    cairo_rectangle(cr, g.total(), y, std::max(0, width - g.total()), h);
    cairo_clip(cr);
    const int64_t shown = columnsIn(g, width) + 1;
    for (const ColumnSpan& span : row.markedSpans) fillSpan(cr, kMarkupColour, span, firstColumn, shown, x0, y);
    for (const ColumnSpan& span : row.foundSpans) fillSpan(cr, kFoundColour, span, firstColumn, shown, x0, y);
    if (row.selectionSpan) fillSpan(cr, theme.selectionBackground, *row.selectionSpan, firstColumn, shown, x0, y);

    if (!paintRunGlyphs(cr, row, x0, y, theme)) {
        const AttrList list(pango_attr_list_new());
        std::string text;
        for (const DisplayRun& run : row.runs) {
            const int from = static_cast<int>(text.size());
            text += run.text;
            addLookAttributes(list.get(), lookOf(run, theme), from, static_cast<int>(text.size()));
        }
        pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
        pango_layout_set_attributes(layout_.get(), list.get());
        setColour(cr, Rgb{0, 0, 0});
        cairo_move_to(cr, x0, y);
        pango_cairo_show_layout(cr, layout_.get());
    }
    for (const WavySpan& w : row.wavy)
        paintWavy(cr, w.kind, x0 + static_cast<int>((w.columns.from - firstColumn) * charWidth_),
                  x0 + static_cast<int>((w.columns.to - firstColumn) * charWidth_), y + h);
    if (row.placeholder) paintPlaceholder(cr, x0 + placeholderOffset(*row.placeholder, firstColumn), y);
    cairo_restore(cr);
}

void LinePainter::fillSpan(cairo_t* cr, Rgb colour, ColumnSpan span, Column firstColumn, int64_t shown, int x0, int y) {
    // Only the columns in sight: a column block may reach far past them.
    const int64_t fromCol = std::clamp<int64_t>(span.from - firstColumn, -1, shown);
    const int64_t toCol = std::clamp<int64_t>(span.to - firstColumn, -1, shown);
    if (toCol > fromCol) fill(cr, colour, x0 + fromCol * charWidth_, y, (toCol - fromCol) * charWidth_, lineHeight_);
}

TextStyle LinePainter::lookOf(const DisplayRun& run, const ThemeColours& theme) {
    TextStyle look;
    if (run.begin < run.end) look = run.style();  // the blanks of a cut tab take no look
    look.bold = look.bold || run.bold;
    // The selection's colours win over every other look, a find's background over the token's.
    if (run.selected) {
        look.foreground = theme.selectionText;
        look.background = theme.selectionBackground;
    } else if (run.found) {
        look.background = kFoundColour;
    }
    return look;
}

void LinePainter::addLookAttributes(PangoAttrList* attrs, const TextStyle& look, int from, int to) {
    if (to <= from) return;
    auto colour = [](Rgb c, auto make) { return make(channel(c.red), channel(c.green), channel(c.blue)); };
    if (look.foreground) addAttr(attrs, colour(*look.foreground, pango_attr_foreground_new), from, to);
    if (look.background) addAttr(attrs, colour(*look.background, pango_attr_background_new), from, to);
    if (look.bold) addAttr(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), from, to);
    if (look.italic) addAttr(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), from, to);
    if (look.underline) addAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, to);
    if (look.strikeOut) addAttr(attrs, pango_attr_strikethrough_new(TRUE), from, to);
}

void LinePainter::paintWavy(cairo_t* cr, CompilerMark::Kind kind, int from, int to, int bottom) {
    // A zigzag in the line's lowest pixels, below the letters' baseline.
    const bool error = kind == CompilerMark::Kind::Error;
    const double amplitude = error ? 1.5 : 1.0;
    const double base = bottom - amplitude - 0.5;
    setColour(cr, error ? kErrorColour : kWarningColour);
    cairo_set_line_width(cr, error ? 1.3 : 0.9);
    cairo_move_to(cr, from, base + amplitude);
    bool up = true;
    for (int x = from + 2; x <= std::max(to, from + 2); x += 2, up = !up)
        cairo_line_to(cr, x, up ? base - amplitude : base + amplitude);
    cairo_stroke(cr);
}

void LinePainter::paintFoldMark(cairo_t* cr, const DisplayRow& row, const GutterLayout& g, int y) {
    const FoldRegions::Mark& m = row.foldMark;
    if (!m.starts && !m.inside && !m.ends) return;
    const int h = lineHeight_;
    const int mid = g.foldingLeft() + GutterLayout::kFolding / 2;
    const int box = 8;  // the [+] / [-] square, odd-free so its centre falls on a pixel edge
    const int boxTop = y + (h - box) / 2;
    if (m.starts) {
        if (m.inside) fill(cr, kFoldColour, mid, y, 1, boxTop - y);
        if (!row.folded) fill(cr, kFoldColour, mid, boxTop + box, 1, y + h - boxTop - box);
        // A white square with a gray border, a minus in it, and a plus when folded.
        fill(cr, kFoldColour, mid - box / 2, boxTop, box + 1, box + 1);
        fill(cr, Rgb{255, 255, 255}, mid - box / 2 + 1, boxTop + 1, box - 1, box - 1);
        fill(cr, kFoldColour, mid - box / 2 + 2, boxTop + box / 2, box - 3, 1);
        if (row.folded) fill(cr, kFoldColour, mid, boxTop + 2, 1, box - 3);
        return;
    }
    if (m.ends) {
        // The line down to the block's end, and a tick to the right there.
        fill(cr, kFoldColour, mid, y, 1, m.continues ? h : h / 2);
        fill(cr, kFoldColour, mid, y + h / 2, GutterLayout::kFolding - GutterLayout::kFolding / 2 - 1, 1);
        return;
    }
    fill(cr, kFoldColour, mid, y, 1, h);
}

void LinePainter::paintPlaceholder(cairo_t* cr, int x, int y) {
    // "..." in gray in a gray frame, one blank after the line's text.
    const int w = placeholderWidth();
    setColour(cr, kFoldColour);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, lineHeight_ - 1);
    cairo_stroke(cr);
    drawPlain(cr, "...", x + 2, y);
}

}  // namespace vemra::editor
