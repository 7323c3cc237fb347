// The names of the token kinds, as golden files and diagnostics spell them.
#include "editor/pascal/TokenKind.h"

namespace vemra::editor {

std::string_view tokenKindName(TokenKind kind) {
    switch (kind) {
    case TokenKind::Space: return "Space";
    case TokenKind::Identifier: return "Identifier";
    case TokenKind::ReservedWord: return "ReservedWord";
    case TokenKind::Number: return "Number";
    case TokenKind::String: return "String";
    case TokenKind::Comment: return "Comment";
    case TokenKind::Directive: return "Directive";
    case TokenKind::Assembler: return "Assembler";
    case TokenKind::CaseLabel: return "CaseLabel";
    case TokenKind::Symbol: return "Symbol";
    case TokenKind::Other: return "Other";
    }
    return "?";
}

}  // namespace vemra::editor
