// Paints one row the display model built (gutter and coloured text) with Cairo and Pango, on a fixed character grid.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string_view>

#include "editor/core/DisplayRow.h"
#include "editor/core/TextStyle.h"
#include "editor/core/Types.h"
#include "editor/view/GlyphText.h"
#include "widgets/GHandle.h"

namespace vemra::editor {

// The colours the view takes from the desktop theme.
struct ThemeColours {
    Rgb buttonFace{0xd6, 0xd2, 0xd0};
    Rgb selectionBackground{0x30, 0x60, 0xc0};
    Rgb selectionText{0xff, 0xff, 0xff};
};

// Fixed widths of the gutter's parts, left to right.
struct GutterLayout {
    static constexpr int kBookmarks = 24;
    static constexpr int kChangeBar = 4;
    static constexpr int kSeparator = 2;
    static constexpr int kFolding = 10;
    int numbers = 19;  // at least two digits wide
    int total() const { return kBookmarks + numbers + kChangeBar + kSeparator + kFolding; }
    int numbersLeft() const { return kBookmarks; }
    int changeBarLeft() const { return kBookmarks + numbers; }
    int separatorLeft() const { return changeBarLeft() + kChangeBar; }
    int foldingLeft() const { return separatorLeft() + kSeparator; }
};

// Owns the font, the glyphs shaped in it and the one Pango layout it reuses
// for the rows those cannot draw.
class LinePainter {
public:
    LinePainter();
    ~LinePainter();
    LinePainter(const LinePainter&) = delete;
    LinePainter& operator=(const LinePainter&) = delete;

    // Sets the font ("Courier New", else any monospaced face) at `pixelHeight`
    // pixels, measured in `context`; heights below 4 pixels draw at 4.
    void setFont(PangoContext* context, int pixelHeight);
    int lineHeight() const { return lineHeight_; }
    int charWidth() const { return charWidth_; }
    GutterLayout gutter(int64_t lineCount) const;

    // Paints a row whose top is at `y`: the gutter at x 0, then its runs from
    // display column `firstColumn` (the one its rows were built for), clipped to `width` pixels.
    void paint(cairo_t* cr, const DisplayRow& row, const GutterLayout& gutter, int y, int width, Column firstColumn,
               const ThemeColours& theme);
    // How many columns paint() draws in `width` pixels behind `gutter`.
    int64_t columnsIn(const GutterLayout& gutter, int width) const;

    // Where the placeholder of a folded line is drawn: its left edge, in pixels from the text's first column.
    int placeholderOffset(Column placeholder, Column firstColumn) const {
        return static_cast<int>((placeholder - firstColumn) * charWidth_);
    }
    int placeholderWidth() const { return 3 * charWidth_ + 4; }

    static constexpr Rgb kChangedColour{252, 233, 0};
    static constexpr Rgb kFoldColour{128, 128, 128};
    static constexpr Rgb kSavedColour{0, 128, 0};
    static constexpr Rgb kMarkupColour{255, 190, 120};
    static constexpr Rgb kFoundColour{255, 240, 150};
    static constexpr Rgb kBookmarkColour{0, 110, 140};
    static constexpr Rgb kErrorColour{230, 0, 0};
    static constexpr Rgb kWarningColour{230, 140, 0};

private:
    void paintBookmark(cairo_t* cr, int digit, int y);
    // Draws a mark's wavy underline from x `from` to `to` above `bottom`.
    static void paintWavy(cairo_t* cr, CompilerMark::Kind kind, int from, int to, int bottom);
    void paintFoldMark(cairo_t* cr, const DisplayRow& row, const GutterLayout& g, int y);
    void paintPlaceholder(cairo_t* cr, int x, int y);
    // The text's background spans, in columns clipped to the `shown` ones.
    void fillSpan(cairo_t* cr, Rgb colour, ColumnSpan span, Column firstColumn, int64_t shown, int x0, int y);
    // Draws `text` in the regular face, the row's top at `y`: from its
    // glyphs when the face can show it all, else through the layout.
    void drawPlain(cairo_t* cr, std::string_view text, double x, int y);
    // The row's runs from their glyphs, backgrounds under them; false, with
    // nothing drawn, when one run needs a layout (a character the face
    // lacks, another script, an underline or strike-out).
    bool paintRunGlyphs(cairo_t* cr, const DisplayRow& row, int x0, int y, const ThemeColours& theme);
    // How a run is drawn: its token's look, the bracket's bold, then the
    // selection's or a find's colours over it. One look for both ways of drawing.
    static TextStyle lookOf(const DisplayRun& run, const ThemeColours& theme);
    // The Pango attributes of `look` over bytes [from, to) of the layout's text.
    static void addLookAttributes(PangoAttrList* attrs, const TextStyle& look, int from, int to);

    FontDescription font_;
    FontDescription digitFont_;
    widgets::GObjectRef<PangoLayout> layout_;
    GlyphText glyphs_;
    int lineHeight_ = 17;
    int charWidth_ = 9;
    int baseline_ = 0;       // of a row's text below its top, in Pango units
    int logicalHeight_ = 0;  // of a row's text, in Pango units: what a layout's backgrounds cover
};

}  // namespace vemra::editor
