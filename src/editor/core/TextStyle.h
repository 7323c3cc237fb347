// The toolkit-neutral style each Pascal token kind is drawn in.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/pascal/TokenKind.h"

namespace vemra::editor {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// A style in no toolkit's terms. An absent colour means the editor's default
// (its text colour, its background), so a theme change there reaches these too.
struct TextStyle {
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    constexpr bool operator==(const TextStyle&) const = default;
};

// The view and the HTML exporter only ever turn a kind into a style through
// this, so the colours live in one place.
TextStyle styleFor(TokenKind kind);

}  // namespace vemra::editor
