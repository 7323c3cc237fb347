// An editor view in a real window, with its text and caret written as one string, and what it draws.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/view/EditorView.h"
#include "support/GuiHarness.h"

namespace vemra::editor::test {

// Text and caret as one string: lines joined by "\n", '|' where the caret
// stands and '^' at the selection's anchor, if any ("a^bc|d" selects "bc").
class EditorWindowFixture : public testing::Test {
protected:
    EditorWindowFixture() {
        gtk_window_set_default_size(GTK_WINDOW(window_), 700, 400);
        gtk_container_add(GTK_CONTAINER(window_), view_.widget());
        vemra::test::showAndWait(window_);
        view_.grabFocus();
        vemra::test::pump();
    }
    ~EditorWindowFixture() override {
        if (HasFailure())
            vemra::test::saveScreenshot(vemra::test::artifactDir() + "/" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        gtk_widget_destroy(window_);
        vemra::test::pump();
    }

    GtkWidget* area() { return view_.textArea(); }

    // Loads the text as a file's and puts caret and anchor where marked.
    void load(std::string_view marked) {
        std::string text;
        Position caret, anchor;
        bool hasAnchor = false;
        Position at;
        for (const char c : marked) {
            if (c == '|') {
                caret = at;
            } else if (c == '^') {
                anchor = at;
                hasAnchor = true;
            } else {
                text += c;
                if (c == '\n') at = {at.line + 1, Byte(0)};
                else at.byte += 1;
            }
        }
        view_.lines().setText(text);
        view_.model().setSelection(hasAnchor ? anchor : caret, caret);
        vemra::test::pump();
    }

    // The text as the model holds it, with caret and anchor marked.
    std::string shown() {
        const Document& doc = view_.lines();
        const EditorModel& m = view_.model();
        auto offset = [&](Position p) {
            size_t o = 0;
            for (int64_t l = 0; l < p.line.value; ++l) o += doc.lineText(Line(l)).size() + 1;
            return o + static_cast<size_t>(p.byte.value);
        };
        std::string text;
        for (int64_t l = 0; l < doc.lineCount(); ++l) text += std::string(doc.lineText(Line(l))) + (l + 1 < doc.lineCount() ? "\n" : "");
        const size_t caret = offset(m.caret());
        if (!m.hasSelection()) return text.insert(caret, "|");
        const size_t anchor = offset(m.anchor());
        if (anchor > caret) return text.insert(anchor, "^").insert(caret, "|");
        return text.insert(caret, "|").insert(anchor, "^");
    }

    // The area as it draws itself now, rendered off screen: other test
    // programs may have windows on top of this one on the shared display.
    GdkPixbuf* snapshot() {
        GdkPixmap* pixmap = gtk_widget_get_snapshot(area(), nullptr);
        if (!pixmap) return nullptr;
        GdkPixbuf* pix = gdk_pixbuf_get_from_drawable(nullptr, pixmap, nullptr, 0, 0, 0, 0, -1, -1);
        g_object_unref(pixmap);
        return pix;
    }
    // How many pixels of the rectangle have the colour.
    static int countColour(GdkPixbuf* pix, int x, int y, int w, int h, Rgb c, int tolerance = 30) {
        const int stride = gdk_pixbuf_get_rowstride(pix), n = gdk_pixbuf_get_n_channels(pix);
        const guchar* px = gdk_pixbuf_get_pixels(pix);
        int found = 0;
        for (int yy = std::max(0, y); yy < std::min(y + h, gdk_pixbuf_get_height(pix)); ++yy)
            for (int xx = std::max(0, x); xx < std::min(x + w, gdk_pixbuf_get_width(pix)); ++xx) {
                const guchar* p = px + yy * stride + xx * n;
                if (std::abs(p[0] - c.red) + std::abs(p[1] - c.green) + std::abs(p[2] - c.blue) <= tolerance) ++found;
            }
        return found;
    }

    GtkWidget* window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    EditorView view_;
};

}  // namespace vemra::editor::test
