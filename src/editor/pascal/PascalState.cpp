// A readable form of the lexer's line state, for test messages.
#include "editor/pascal/PascalState.h"

namespace vemra::editor {

std::string describe(const PascalState& s) {
    // The three tables are indexed by enum value, so their order must match PascalMode,
    // PascalFrameKind and PascalDecl; a new enumerator needs its text at the same position.
    static const char* const kModes[] = {"code", "{comment", "(*comment", "{$directive", "(*$directive"};
    static const char* const kFrames[] = {"-", "case", "try", "record", "class", "variant"};
    static const char* const kDecls[] = {"", "heading", "directive-start", "directive", "property", "after-property"};
    std::string out = kModes[static_cast<int>(s.mode)];
    if (s.commentDepth) out += " depth " + std::to_string(s.commentDepth);
    if (s.inAsm()) out += " asm";
    if (s.decl != PascalDecl::None) out += std::string(" ") + kDecls[static_cast<int>(s.decl)] + "@" + std::to_string(s.declBase);
    if (s.parenDepth) out += " parens " + std::to_string(s.parenDepth);
    // InAsm is masked out because it already printed as "asm"; ColonSeen with PrevTypeWord gives 8
    // + 16, "flags 24".
    if (s.flags & ~PascalStateFlag::InAsm) out += " flags " + std::to_string(s.flags & ~PascalStateFlag::InAsm);
    for (int i = 0; i < s.frameCount; ++i) {
        const PascalFrame& f = s.frames[i];
        // The phase stays a number since its meaning depends on the frame kind: 1 is Labels in a
        // case, Except in a try.
        out += std::string(" [") + kFrames[static_cast<int>(f.kind)] + " phase " + std::to_string(f.phase) + " depth " +
               std::to_string(f.depth) + " aux " + std::to_string(f.aux) + "]";
    }
    return out;
}

}  // namespace vemra::editor
