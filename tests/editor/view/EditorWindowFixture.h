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
#include "support/ProgramEdits.h"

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
    void key(guint keyval, int mods = 0) { vemra::test::sendKey(area(), keyval, GdkModifierType(mods)); }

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
        vemra::test::openText(view_.lines(), text);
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
        for (int64_t l = 0; l < doc.lineCount(); ++l)
            text += std::string(doc.lineText(Line(l))) + (l + 1 < doc.lineCount() ? "\n" : "");
        const size_t caret = offset(m.caret());
        if (!m.hasSelection()) return text.insert(caret, "|");
        const size_t anchor = offset(m.anchor());
        if (anchor > caret) return text.insert(anchor, "^").insert(caret, "|");
        return text.insert(caret, "|").insert(anchor, "^");
    }

    GdkPixbuf* snapshot() { return vemra::test::widgetSnapshot(area()); }
    // How many pixels of the rectangle have the colour.
    static int countColour(GdkPixbuf* pix, int x, int y, int w, int h, Rgb c, int tolerance = 30) {
        return vemra::test::countPixels(pix, x, y, w, h, [&](int r, int g, int b) {
            return std::abs(r - c.red) + std::abs(g - c.green) + std::abs(b - c.blue) <= tolerance;
        });
    }

    GtkWidget* window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    EditorView view_;
};

}  // namespace vemra::editor::test
