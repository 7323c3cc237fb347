// Turns the text and its style runs into one HTML 4.01 Transitional page, without any toolkit.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/LineSource.h"
#include "editor/core/TextStyle.h"

namespace vemra::editor {

class Highlighter;

// The page: a head with the content type and the title, a body in the text
// and background colours, and one preformatted block in a font element
// holding every line in order. A run whose colour is not the text colour is
// wrapped in a font element of its colour; bold, italic, underline and
// strike-out in their elements. Token backgrounds are not written.
//
// The bytes of the text are checked on the way: each byte that is not part
// of well-formed UTF-8, and each control character other than a tab, comes
// out as U+FFFD, so no text can make the page invalid.
class HtmlExporter {
public:
    std::string title;
    std::string fontFace = "Courier New";
    int fontSize = 3;  // HTML's own scale, 1 to 7
    Rgb textColour{0, 0, 0};
    Rgb background{255, 255, 255};

    // The page for every line of `source`, coloured by `highlighter`, which
    // must be the highlighter of that same source.
    std::string page(const LineSource& source, Highlighter& highlighter) const;

    // "#RRGGBB".
    static std::string hexColour(Rgb c);
    // The text with "&", "<", ">" as entities and bad bytes and control
    // characters as U+FFFD, appended to `out`.
    static void appendEscaped(std::string& out, std::string_view text);
};

}  // namespace vemra::editor
