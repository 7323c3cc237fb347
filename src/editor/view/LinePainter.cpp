// Line painting: one reused Pango layout per paint, attributes from the highlighter's runs.
#include "editor/view/LinePainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

constexpr int kTextMargin = 2;  // blank pixels between the gutter and the first column
constexpr int kMinPixelHeight = 4;

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

void fill(cairo_t* cr, Rgb c, double x, double y, double w, double h) {
    setColour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

guint16 channel(uint8_t v) { return static_cast<guint16>(v * 257); }

void addAttr(PangoAttrList* list, PangoAttribute* a, int from, int to, bool replace) {
    a->start_index = static_cast<guint>(from);
    a->end_index = static_cast<guint>(to);
    if (replace)
        pango_attr_list_change(list, a);
    else
        pango_attr_list_insert(list, a);
}

void appendUtf8(std::string& out, char32_t cp) {
    char buf[6];
    const int n = g_unichar_to_utf8(static_cast<gunichar>(cp), buf);
    out.append(buf, static_cast<size_t>(n));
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

    const std::unique_ptr<PangoFontMetrics, decltype(&pango_font_metrics_unref)> m(
        pango_context_get_metrics(context, font_.get(), nullptr), &pango_font_metrics_unref);
    const int ascent = pango_font_metrics_get_ascent(m.get());
    const int descent = pango_font_metrics_get_descent(m.get());
    lineHeight_ = std::max(1, PANGO_PIXELS_CEIL(ascent + descent));
    // Measure real glyphs: the grid must match what Pango draws.
    pango_layout_set_text(layout_.get(), "MMMMMMMMMM", -1);
    int w = 0, h = 0;
    pango_layout_get_size(layout_.get(), &w, &h);
    charWidth_ = std::max(1, PANGO_PIXELS(w / 10));
}

GutterLayout LinePainter::gutter(int64_t lineCount) const {
    int digits = 1;
    for (int64_t n = std::max<int64_t>(lineCount, 1); n >= 10; n /= 10) ++digits;
    GutterLayout g;
    g.numbers = std::max(2, digits) * charWidth_ + 1;
    return g;
}

void LinePainter::paintBookmark(cairo_t* cr, int digit, int y) {
    // The box and its digit keep one size within the fixed-width area,
    // whatever the text's font, only shrinking to fit a low line.
    constexpr int kBox = 20;
    const int h = lineHeight_;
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
    pango_layout_set_font_description(layout_.get(), font_.get());
    cairo_restore(cr);
}

LinePainter::Visible LinePainter::visiblePart(std::string_view line, Column firstColumn, int64_t columns) {
    Visible v;
    const Byte n = utf8::endOf(line);
    // Find the first drawn character with the library's fast column walk:
    // on a line of megabytes, walking it character by character here would
    // cost more than all the drawing.
    const auto hit = utf8::byteAtColumn(line, firstColumn);
    Byte byte = hit.byte;
    Column col = byte < n ? utf8::columnAt(line, byte) : firstColumn;
    if (byte < n && col < firstColumn) {  // a tab cut by the left edge
        const Column stop = utf8::nextTabStop(col);
        v.leadingColumns = stop - firstColumn;
        col = stop;
        byte += 1;
    }
    v.firstByte = byte;
    v.text.assign(static_cast<size_t>(v.leadingColumns), ' ');
    const Column lastColumn = firstColumn + columns;
    while (byte < n && col < lastColumn) {
        const auto ch = utf8::decode(line, byte);
        for (int k = 0; k < ch.length; ++k) v.offsets.push_back(static_cast<int>(v.text.size()));
        if (ch.bad) {
            v.text += "\xEF\xBF\xBD";
            col += 1;
        } else if (ch.code == '\t') {
            const Column stop = utf8::nextTabStop(col);
            v.text.append(static_cast<size_t>(stop - col), ' ');
            col = stop;
        } else {
            if (ch.code < 0x20 || ch.code == 0x7f) appendUtf8(v.text, 0xFFFD);  // other control characters
            else v.text.append(utf8::slice(line, byte, byte + ch.length));
            col += 1;
        }
        byte += ch.length;
    }
    v.endByte = byte;
    v.offsets.push_back(static_cast<int>(v.text.size()));
    return v;
}

int64_t LinePainter::columnsIn(const GutterLayout& g, int width) const {
    return std::max<int64_t>(0, (width - g.total() - kTextMargin) / charWidth_ + 2);
}

void LinePainter::paint(cairo_t* cr, const PaintedLine& line, const GutterLayout& g, int y, int width,
                        Column firstColumn, const ThemeColours& theme) {
    const int h = lineHeight_;
    // Gutter: bookmarks, numbers and folding on the button face; the change
    // bar in the line's state colour; a gray line on white between gutter and text.
    fill(cr, theme.buttonFace, 0, y, g.total(), h);
    if (line.state == ChangeState::Modified) fill(cr, kChangedColour, g.changeBarLeft(), y, GutterLayout::kChangeBar, h);
    if (line.state == ChangeState::Saved) fill(cr, kSavedColour, g.changeBarLeft(), y, GutterLayout::kChangeBar, h);
    fill(cr, Rgb{255, 255, 255}, g.separatorLeft(), y, GutterLayout::kSeparator, h);
    fill(cr, Rgb{128, 128, 128}, g.separatorLeft(), y, 1, h);

    if (line.bookmark) paintBookmark(cr, *line.bookmark, y);

    const std::string number = std::to_string(line.number);
    pango_layout_set_attributes(layout_.get(), nullptr);
    pango_layout_set_text(layout_.get(), number.c_str(), static_cast<int>(number.size()));
    setColour(cr, Rgb{0, 0, 0});
    cairo_move_to(cr, g.changeBarLeft() - 1 - static_cast<int>(number.size()) * charWidth_, y);
    pango_cairo_show_layout(cr, layout_.get());

    paintFoldMark(cr, line, g, y);

    // Text.
    const int x0 = g.total() + kTextMargin;
    Visible found;
    if (!line.visible) found = visiblePart(line.text, firstColumn, columnsIn(g, width));
    const Visible& v = line.visible ? *line.visible : found;
    auto at = [&](Byte byte) {
        return v.offsets[static_cast<size_t>(std::clamp(byte, v.firstByte, v.endByte) - v.firstByte)];
    };

    cairo_save(cr);
    cairo_rectangle(cr, g.total(), y, std::max(0, width - g.total()), h);
    cairo_clip(cr);
    for (const auto* ranges : {&line.markup, &line.found}) {
        const Rgb colour = ranges == &line.found ? kFoundColour : kMarkupColour;
        for (const auto& [from, to] : *ranges) {
            if (to <= v.firstByte || from >= v.endByte) continue;
            const int64_t fromCol = utf8::columnAt(line.text, from) - firstColumn;
            const int64_t toCol = utf8::columnAt(line.text, to) - firstColumn;
            fill(cr, colour, x0 + fromCol * charWidth_, y, (toCol - fromCol) * charWidth_, h);
        }
    }
    if (line.selectionColumns) {
        // Only the columns in sight: a block may reach far past them.
        const int64_t shown = columnsIn(g, width) + 1;
        const int64_t fromCol = std::clamp<int64_t>(line.selectionColumns->first - firstColumn, -1, shown);
        const int64_t toCol = std::clamp<int64_t>(line.selectionColumns->second - firstColumn, -1, shown);
        if (toCol > fromCol)
            fill(cr, theme.selectionBackground, x0 + fromCol * charWidth_, y, (toCol - fromCol) * charWidth_, h);
    } else if (line.selection) {
        // The selection background spans the selected columns, and past the
        // end of the line when the line break is selected too.
        const auto [from, to] = *line.selection;
        const Byte textEnd = utf8::endOf(line.text);
        const int64_t fromCol = utf8::columnAt(line.text, std::min(from, textEnd)) - firstColumn;
        const int64_t toCol = to > textEnd ? utf8::columnAt(line.text, textEnd) + 1 - firstColumn
                                           : utf8::columnAt(line.text, to) - firstColumn;
        if (toCol > fromCol)
            fill(cr, theme.selectionBackground, x0 + fromCol * charWidth_, y, (toCol - fromCol) * charWidth_, h);
    }

    const std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> list(pango_attr_list_new(),
                                                                               &pango_attr_list_unref);
    PangoAttrList* attrs = list.get();
    if (line.runs) {
        for (const auto& run : *line.runs) {
            const Byte a = run.start, b = run.end();
            if (b <= v.firstByte || a >= v.endByte) continue;
            const TextStyle st = styleFor(run.kind);
            const int from = at(a), to = at(b);
            if (st.foreground)
                addAttr(attrs, pango_attr_foreground_new(channel(st.foreground->red), channel(st.foreground->green),
                                                         channel(st.foreground->blue)), from, to, false);
            if (st.background)
                addAttr(attrs, pango_attr_background_new(channel(st.background->red), channel(st.background->green),
                                                         channel(st.background->blue)), from, to, false);
            if (st.bold) addAttr(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), from, to, false);
            if (st.italic) addAttr(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), from, to, false);
            if (st.underline) addAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, to, false);
            if (st.strikeOut) addAttr(attrs, pango_attr_strikethrough_new(TRUE), from, to, false);
        }
    }
    for (const Byte b : line.boldBytes) {
        if (b >= v.firstByte && b < v.endByte) addAttr(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), at(b), at(b + 1), false);
    }
    if (line.selection) {
        const int from = at(line.selection->first), to = at(line.selection->second);
        if (to > from) {
            const Rgb f = theme.selectionText, s = theme.selectionBackground;
            addAttr(attrs, pango_attr_foreground_new(channel(f.red), channel(f.green), channel(f.blue)), from, to, true);
            addAttr(attrs, pango_attr_background_new(channel(s.red), channel(s.green), channel(s.blue)), from, to, true);
        }
    }
    pango_layout_set_text(layout_.get(), v.text.data(), static_cast<int>(v.text.size()));
    pango_layout_set_attributes(layout_.get(), attrs);
    setColour(cr, Rgb{0, 0, 0});
    cairo_move_to(cr, x0, y);
    pango_cairo_show_layout(cr, layout_.get());
    for (const auto& w : line.wavy) paintWavy(cr, w, x0 + static_cast<int>((w.fromColumn - firstColumn) * charWidth_),
                                              x0 + static_cast<int>((w.toColumn - firstColumn) * charWidth_), y + h);
    if (line.folded) paintPlaceholder(cr, line, x0, y, firstColumn);
    cairo_restore(cr);
}

void LinePainter::paintWavy(cairo_t* cr, const PaintedLine::Wavy& w, int from, int to, int bottom) {
    // A zigzag in the line's lowest pixels, below the letters' baseline.
    const double amplitude = w.error ? 1.5 : 1.0;
    const double base = bottom - amplitude - 0.5;
    setColour(cr, w.error ? kErrorColour : kWarningColour);
    cairo_set_line_width(cr, w.error ? 1.3 : 0.9);
    cairo_move_to(cr, from, base + amplitude);
    bool up = true;
    for (int x = from + 2; x <= std::max(to, from + 2); x += 2, up = !up) cairo_line_to(cr, x, up ? base - amplitude : base + amplitude);
    cairo_stroke(cr);
}

void LinePainter::paintFoldMark(cairo_t* cr, const PaintedLine& line, const GutterLayout& g, int y) {
    const FoldRegions::Mark& m = line.foldMark;
    if (!m.starts && !m.inside && !m.ends) return;
    const int h = lineHeight_;
    const int mid = g.foldingLeft() + GutterLayout::kFolding / 2;
    const int box = 8;  // the [+] / [-] square, odd-free so its centre falls on a pixel edge
    const int boxTop = y + (h - box) / 2;
    if (m.starts) {
        if (m.inside) fill(cr, kFoldColour, mid, y, 1, boxTop - y);
        if (!line.folded) fill(cr, kFoldColour, mid, boxTop + box, 1, y + h - boxTop - box);
        // A white square with a gray border, a minus in it, and a plus when folded.
        fill(cr, kFoldColour, mid - box / 2, boxTop, box + 1, box + 1);
        fill(cr, Rgb{255, 255, 255}, mid - box / 2 + 1, boxTop + 1, box - 1, box - 1);
        fill(cr, kFoldColour, mid - box / 2 + 2, boxTop + box / 2, box - 3, 1);
        if (line.folded) fill(cr, kFoldColour, mid, boxTop + 2, 1, box - 3);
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

int LinePainter::placeholderOffset(std::string_view text, Column firstColumn) const {
    const Column endColumn = utf8::columnAt(text, utf8::endOf(text));
    return static_cast<int>((endColumn + 1 - firstColumn) * charWidth_);
}

void LinePainter::paintPlaceholder(cairo_t* cr, const PaintedLine& line, int x0, int y, Column firstColumn) {
    // "..." in gray in a gray frame, one blank after the line's text.
    const int x = x0 + placeholderOffset(line.text, firstColumn);
    const int w = placeholderWidth();
    setColour(cr, kFoldColour);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, lineHeight_ - 1);
    cairo_stroke(cr);
    pango_layout_set_attributes(layout_.get(), nullptr);
    pango_layout_set_text(layout_.get(), "...", 3);
    cairo_move_to(cr, x + 2, y);
    pango_cairo_show_layout(cr, layout_.get());
}

}  // namespace vemra::editor
