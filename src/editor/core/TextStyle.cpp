// The colours and font styles of the Pascal token kinds.
#include "editor/core/TextStyle.h"

namespace vemra::editor {

namespace {
// Maps a token kind to a fixed style through one switch over named colours, keeping nothing
// between calls.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGray{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kAqua{0, 255, 255};
}  // namespace

TextStyle styleFor(TokenKind kind) {
    switch (kind) {
    // The braces fill TextStyle in declaration order: foreground, background, bold, italic.
    // Reserved words thus come out blue and bold, while underline and strikeOut keep their false
    // defaults.
    case TokenKind::ReservedWord: return {kBlue, std::nullopt, true, false};
    case TokenKind::Comment: return {kGray, std::nullopt, true, false};
    case TokenKind::Identifier: return {kBlack, std::nullopt, false, false};
    case TokenKind::Number: return {kRed, std::nullopt, false, false};
    case TokenKind::String: return {kGreen, std::nullopt, false, false};
    case TokenKind::Assembler: return {kGreen, std::nullopt, false, false};
    case TokenKind::Directive: return {kRed, std::nullopt, false, true};
    // Only the background is set, so the text keeps the editor's default colour.
    case TokenKind::CaseLabel: return {std::nullopt, kAqua, false, false};
    case TokenKind::Space:
    case TokenKind::Symbol:
    case TokenKind::Other: break;
    }
    return {};
}

}  // namespace vemra::editor
