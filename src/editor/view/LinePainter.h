// Draws one line of the editor (gutter and coloured text) with Cairo and Pango, on a fixed character grid.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/ChangeState.h"
#include "editor/core/FoldRegions.h"
#include "editor/core/StyleRun.h"
#include "editor/core/TextStyle.h"
#include "editor/core/Types.h"
#include "widgets/GHandle.h"

namespace vemra::editor {

// The colours the view takes from the desktop theme.
struct ThemeColours {
    Rgb buttonFace{0xd6, 0xd2, 0xd0};
    Rgb selectionBackground{0x30, 0x60, 0xc0};
    Rgb selectionText{0xff, 0xff, 0xff};
};

// The text drawn for a line between two columns: tabs become blanks, each
// byte that is not UTF-8 (and NUL) becomes U+FFFD. `offsets` holds, for each
// byte of the line from the first drawn one, its offset in `text`.
struct VisibleText {
    std::string text;
    Byte firstByte;
    Byte endByte;
    int64_t leadingColumns = 0;  // blanks standing for a tab cut by the left edge
    std::vector<int> offsets;
};

// One line as the painter needs it. Selection and brackets are given in bytes
// of the line; `selectionTo` past the end of the line selects the line break too.
struct PaintedLine {
    std::string_view text;
    const std::vector<StyleRun>* runs = nullptr;
    ChangeState state = ChangeState::Unchanged;
    int64_t number = 1;  // shown in the gutter, from 1
    std::optional<std::pair<Byte, Byte>> selection;  // byte range, end may pass the text
    // A column block's display columns [from, to): its background covers them
    // even past the line's end; `selection` then colours the text inside.
    std::optional<std::pair<Column, Column>> selectionColumns;
    std::vector<Byte> boldBytes;     // brackets shown bold
    std::optional<int> bookmark;     // the digit shown in the gutter's bookmark area
    std::vector<std::pair<Byte, Byte>> markup;  // byte ranges of the marked word
    std::vector<std::pair<Byte, Byte>> found;   // byte ranges a search found
    // Wavy underlines of the compiler's marks, in display columns [from, to).
    struct Wavy {
        Column fromColumn;
        Column toColumn;
        bool error = true;  // a warning's line is thinner and orange
    };
    std::vector<Wavy> wavy;
    // The drawn part of the text, when the caller has it already (it must be
    // LinePainter::visiblePart for this text, first column and width); found
    // afresh when not given.
    const struct VisibleText* visible = nullptr;
    // The fold area's mark, and whether the line heads a folded block: then
    // [+] stands in the fold area and a placeholder follows the text.
    FoldRegions::Mark foldMark;
    bool folded = false;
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

// Owns the font and the one Pango layout it reuses for every line.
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

    // Paints a line whose top is at `y`: the gutter at x 0, then the text from
    // display column `firstColumn`, as many columns as fit in `width` pixels.
    void paint(cairo_t* cr, const PaintedLine& line, const GutterLayout& gutter, int y, int width,
               Column firstColumn, const ThemeColours& theme);

    using Visible = VisibleText;
    static Visible visiblePart(std::string_view line, Column firstColumn, int64_t columns);
    // How many columns paint() draws in `width` pixels behind `gutter`.
    int64_t columnsIn(const GutterLayout& gutter, int width) const;

    // Where the placeholder of a folded line is drawn: its left edge, in pixels from the text's first column.
    int placeholderOffset(std::string_view text, Column firstColumn) const;
    int placeholderWidth() const { return 3 * charWidth_ + 4; }

    static constexpr Rgb kChangedColour{252, 233, 0};
    static constexpr Rgb kFoldColour{128, 128, 128};
    static constexpr Rgb kSavedColour{0, 128, 0};
    static constexpr Rgb kMarkupColour{255, 190, 120};
    static constexpr Rgb kFoundColour{255, 245, 150};
    static constexpr Rgb kBookmarkColour{0, 110, 140};
    static constexpr Rgb kErrorColour{230, 0, 0};
    static constexpr Rgb kWarningColour{230, 140, 0};

private:
    void paintBookmark(cairo_t* cr, int digit, int y);
    // Draws a mark's wavy underline from x `from` to `to` above `bottom`.
    static void paintWavy(cairo_t* cr, const PaintedLine::Wavy& w, int from, int to, int bottom);
    void paintFoldMark(cairo_t* cr, const PaintedLine& line, const GutterLayout& g, int y);
    void paintPlaceholder(cairo_t* cr, const PaintedLine& line, int x0, int y, Column firstColumn);

    struct FontFree {
        void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
    };
    std::unique_ptr<PangoFontDescription, FontFree> font_;
    std::unique_ptr<PangoFontDescription, FontFree> digitFont_;
    widgets::GObjectRef<PangoLayout> layout_;
    int lineHeight_ = 17;
    int charWidth_ = 9;
};

}  // namespace vemra::editor
