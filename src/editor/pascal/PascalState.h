// What the Pascal lexer carries from the end of one line to the start of the next.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vemra::editor {

// Where the line starts lexically.
enum class PascalMode : uint8_t {
    Code,
    BraceComment,    // inside { }, commentDepth deep
    ParenComment,    // inside (* *), commentDepth deep
    BraceDirective,  // inside {$ }
    ParenDirective,  // inside (*$ *)
};

// An open construct whose inner tokens are coloured differently or change
// what later words mean.
enum class PascalFrameKind : uint8_t {
    None,
    CaseStatement,  // phase: PascalCasePhase; depth: open begin/repeat blocks; aux: pending `if`s
    Try,            // phase: PascalTryPhase; depth: open begin/repeat blocks
    Record,         // record (or object field list) without a variant part yet
    Class,          // phase: PascalClassPhase; aux: paren depth at `class`
    Variant,        // variant part of a record; phase: PascalCasePhase; aux: paren depth it lives at
};

enum class PascalCasePhase : uint8_t { Header, Labels, Statement, Else };
enum class PascalTryPhase : uint8_t { Body, Except, Finally };
enum class PascalClassPhase : uint8_t { Head, Parents, AfterParents, Body };

struct PascalFrame {
    PascalFrameKind kind = PascalFrameKind::None;
    uint8_t phase = 0;
    // Anonymous blocks ending in `end` or `until` opened inside this frame, and
    // nested frames that no longer fit on the stack.
    uint8_t depth = 0;
    uint8_t aux = 0;
    constexpr bool operator==(const PascalFrame&) const = default;
};

// Where the tokens stand in a declaration that gives some words their meaning.
enum class PascalDecl : uint8_t {
    None,
    Heading,          // procedure/function/... heading, up to its `;`
    DirectiveStart,   // after a heading's or directive's `;`: a directive may follow
    DirectiveClause,  // inside one directive, up to its `;`
    Property,         // property declaration, up to its `;`
    AfterProperty,    // just after a property's `;`: `default` may follow
};

namespace PascalStateFlag {
inline constexpr uint8_t InAsm = 1 << 0;         // inside asm ... end
inline constexpr uint8_t PrevEquals = 1 << 1;    // last token was `=` (or packed after it): a type follows
inline constexpr uint8_t InRaise = 1 << 2;       // in a raise statement: `at` is a keyword
inline constexpr uint8_t ColonSeen = 1 << 3;     // a `:` since the last `;`
inline constexpr uint8_t PrevTypeWord = 1 << 4;  // last token could end a type: `absolute` may follow
}  // namespace PascalStateFlag

// A small value, compared with == to tell whether a change still reaches the
// next line. Unused frames stay zeroed so equal meaning gives equal bytes.
// Counters saturate instead of wrapping: pathological nesting misrenders
// but never misbehaves.
struct PascalState {
    static constexpr int kMaxFrames = 6;

    PascalMode mode = PascalMode::Code;
    uint8_t flags = 0;
    uint16_t commentDepth = 0;
    PascalDecl decl = PascalDecl::None;
    uint8_t declBase = 0;  // parenDepth where the current declaration started
    uint8_t parenDepth = 0;
    uint8_t frameCount = 0;
    std::array<PascalFrame, kMaxFrames> frames{};

    constexpr bool operator==(const PascalState&) const = default;

    bool inAsm() const { return (flags & PascalStateFlag::InAsm) != 0; }
    const PascalFrame* top() const { return frameCount ? &frames[frameCount - 1] : nullptr; }
    PascalFrame* top() { return frameCount ? &frames[frameCount - 1] : nullptr; }
};

static_assert(sizeof(PascalState) == 32, "the highlighter keeps one state per line; keep it small");

// A readable dump, for test failure messages.
std::string describe(const PascalState& state);

}  // namespace vemra::editor
