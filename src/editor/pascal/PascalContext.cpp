// The context tracker: case labels, blocks and declarations that decide what a word means.
#include "editor/pascal/PascalContext.h"

namespace vemra::editor {

namespace {

using namespace PascalStateFlag;
using namespace PascalWordFlag;
using W = PascalWord;
using F = PascalFrameKind;

struct Token {
    PascalWordInfo info;  // the word's table entry, whether or not it acts as a keyword here
    bool isWord = false;
    bool keyword = false;
    PascalSymbol symbol = PascalSymbol::None;

    W keywordWord() const { return keyword ? info.word : W::None; }
    uint16_t keywordFlags() const { return keyword ? info.flags : 0; }
};

constexpr uint8_t phaseOf(PascalCasePhase p) { return static_cast<uint8_t>(p); }
constexpr uint8_t phaseOf(PascalTryPhase p) { return static_cast<uint8_t>(p); }
constexpr uint8_t phaseOf(PascalClassPhase p) { return static_cast<uint8_t>(p); }

bool isStatementFrame(F k) { return k == F::CaseStatement || k == F::Try; }
bool isDeclarationFrame(F k) { return k == F::Record || k == F::Class || k == F::Variant; }

bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

std::string_view skipBlanks(std::string_view r) {
    size_t i = 0;
    while (i < r.size() && (r[i] == ' ' || r[i] == '\t')) ++i;
    return r.substr(i);
}

// The next word on the line, if the next token is one.
std::string_view nextWord(std::string_view after) {
    const std::string_view r = skipBlanks(after);
    if (r.empty() || !isIdentStart(r[0])) return {};
    size_t n = 1;
    while (n < r.size() && isIdentChar(r[n])) ++n;
    return r.substr(0, n);
}

// Punctuation after which a word can only be an identifier (a variable,
// field or parameter that happens to be spelt like a directive).
bool usedAsIdentifier(std::string_view after) {
    const std::string_view r = skipBlanks(after);
    if (r.empty()) return false;
    switch (r[0]) {
    case ':':
    case ',':
    case '=':
    case '^': return true;
    case '.': return r.size() < 2 || r[1] != '.';
    case '+':
    case '-':
    case '*':
    case '/': return r.size() >= 2 && r[1] == '=';
    default: return false;
    }
}

void clearFrames(PascalState& s) {
    s.frames = {};
    s.frameCount = 0;
}

void push(PascalState& s, PascalFrame f) {
    if (s.frameCount < PascalState::kMaxFrames) {
        s.frames[s.frameCount++] = f;
    } else if (PascalFrame* top = s.top(); top->depth < 255) {
        // No room: count it as an anonymous block of the innermost frame, so
        // its `end` still balances; its own labels go uncoloured.
        ++top->depth;
    }
}

void pop(PascalState& s) {
    if (s.frameCount) s.frames[--s.frameCount] = {};
}

bool contextualKeyword(const PascalState& s, PascalWordInfo w, std::string_view after) {
    const PascalFrame* top = s.top();
    const F kind = top ? top->kind : F::None;
    switch (w.word) {
    case W::Generic: {
        const std::string_view next = nextWord(after);
        if (next.empty()) return false;
        const PascalWordInfo n = lookupPascalWord(next);
        return !(n.flags & Reserved) || n.word == W::Routine || n.word == W::Class;
    }
    case W::Specialize: {
        const std::string_view next = nextWord(after);
        return !next.empty() && !(lookupPascalWord(next).flags & Reserved);
    }
    case W::Bitpacked: return (lookupPascalWord(nextWord(after)).flags & Reserved) != 0;
    case W::Helper: return false;
    default: break;
    }
    // Inside `[public, alias: 'x']` the colon and commas belong to the directives.
    const bool inDirectiveBrackets = s.decl == PascalDecl::DirectiveClause && s.parenDepth > s.declBase;
    if (!inDirectiveBrackets && usedAsIdentifier(after)) return false;

    if ((w.flags & PropertyWord) && s.decl == PascalDecl::Property && s.parenDepth == s.declBase) return true;
    if (w.word == W::Default && s.decl == PascalDecl::AfterProperty) return true;
    if ((w.flags & DirectiveWord) && (s.decl == PascalDecl::DirectiveStart || s.decl == PascalDecl::DirectiveClause)) return true;
    if ((w.flags & Visibility) && s.decl != PascalDecl::Heading && s.decl != PascalDecl::Property &&
        (kind == F::Record || (kind == F::Class && top->phase != phaseOf(PascalClassPhase::Parents))))
        return true;
    switch (w.word) {
    case W::Sealed:
    case W::Abstract:
        return kind == F::Class &&
               (top->phase == phaseOf(PascalClassPhase::Head) || top->phase == phaseOf(PascalClassPhase::AfterParents));
    case W::On: return kind == F::Try && top->phase == phaseOf(PascalTryPhase::Except) && top->depth == 0;
    case W::At: return (s.flags & InRaise) != 0;
    case W::Otherwise: return kind == F::CaseStatement && top->phase == phaseOf(PascalCasePhase::Labels) && top->depth == 0;
    case W::Absolute: return (s.flags & ColonSeen) && (s.flags & PrevTypeWord) && s.parenDepth == 0 && !isStatementFrame(kind);
    default: return false;
    }
}

bool insideVariant(const PascalState& s) {
    for (int i = 0; i < s.frameCount; ++i)
        if (s.frames[i].kind == F::Variant) return true;
    return false;
}

bool labelPosition(const PascalState& s) {
    const PascalFrame* top = s.top();
    return top && (top->kind == F::CaseStatement || top->kind == F::Variant) && top->phase == phaseOf(PascalCasePhase::Labels) &&
           top->depth == 0;
}

// Inlined into apply() for the same reason as it.
[[gnu::always_inline]] inline void updateDeclaration(PascalState& s, const Token& t) {
    const W w = t.keywordWord();
    const uint16_t f = t.keywordFlags();
    const bool atBase = s.parenDepth == s.declBase;
    const bool below = s.parenDepth < s.declBase;
    if (s.decl != PascalDecl::None && (f & EndsDeclaration) && (atBase || below)) s.decl = PascalDecl::None;
    switch (s.decl) {
    case PascalDecl::None: break;
    case PascalDecl::Heading:
        if (below) s.decl = PascalDecl::None;
        else if (t.symbol == PascalSymbol::Semicolon && atBase) s.decl = PascalDecl::DirectiveStart;
        break;
    case PascalDecl::DirectiveStart:
        s.decl = (f & DirectiveWord) || t.symbol == PascalSymbol::OpenBracket ? PascalDecl::DirectiveClause : PascalDecl::None;
        break;
    case PascalDecl::DirectiveClause:
        if (below) s.decl = PascalDecl::None;
        else if (t.symbol == PascalSymbol::Semicolon && atBase) s.decl = PascalDecl::DirectiveStart;
        break;
    case PascalDecl::Property:
        if (below) s.decl = PascalDecl::None;
        else if (t.symbol == PascalSymbol::Semicolon && atBase) s.decl = PascalDecl::AfterProperty;
        break;
    case PascalDecl::AfterProperty: s.decl = w == W::Default ? PascalDecl::Property : PascalDecl::None; break;
    }
    if ((w == W::Routine || w == W::Property) && s.decl != PascalDecl::Heading) {
        s.decl = w == W::Routine ? PascalDecl::Heading : PascalDecl::Property;
        s.declBase = s.parenDepth;
    }
    if (s.decl == PascalDecl::None) s.declBase = 0;
}

// begin/repeat/end/until and nested frames inside a statement frame. True when handled.
bool statementNesting(PascalState& s, PascalFrame& f, W w) {
    switch (w) {
    case W::Begin:
    case W::Repeat:
        if (f.depth < 255) ++f.depth;
        return true;
    case W::Until:
        if (f.depth > 0) --f.depth;
        return true;
    case W::End:
        if (f.depth > 0) --f.depth;
        else pop(s);
        return true;
    case W::Case: push(s, {F::CaseStatement, phaseOf(PascalCasePhase::Header), 0, 0}); return true;
    case W::Try: push(s, {F::Try, phaseOf(PascalTryPhase::Body), 0, 0}); return true;
    default: return false;
    }
}

void caseStatementFrame(PascalState& s, PascalFrame& f, const Token& t) {
    const W w = t.keywordWord();
    if (f.phase == phaseOf(PascalCasePhase::Header)) {
        if (w == W::Of) f.phase = phaseOf(PascalCasePhase::Labels);
        return;
    }
    if (statementNesting(s, f, w) || f.depth != 0) return;
    switch (static_cast<PascalCasePhase>(f.phase)) {
    case PascalCasePhase::Labels:
        if (t.symbol == PascalSymbol::Colon) {
            f.phase = phaseOf(PascalCasePhase::Statement);
            f.aux = 0;
        } else if (w == W::Else || w == W::Otherwise) {
            f.phase = phaseOf(PascalCasePhase::Else);
        }
        break;
    case PascalCasePhase::Statement:
        // An `else` belongs to the innermost open `if` of this case item; only
        // when there is none does it start the case's else part.
        if (t.symbol == PascalSymbol::Semicolon) {
            f.phase = phaseOf(PascalCasePhase::Labels);
            f.aux = 0;
        } else if (w == W::If) {
            if (f.aux < 255) ++f.aux;
        } else if (w == W::Else) {
            if (f.aux > 0) --f.aux;
            else f.phase = phaseOf(PascalCasePhase::Else);
        }
        break;
    case PascalCasePhase::Header:
    case PascalCasePhase::Else: break;
    }
}

void tryFrame(PascalState& s, PascalFrame& f, const Token& t) {
    const W w = t.keywordWord();
    if (statementNesting(s, f, w) || f.depth != 0) return;
    if (w == W::Except) f.phase = phaseOf(PascalTryPhase::Except);
    else if (w == W::Finally) f.phase = phaseOf(PascalTryPhase::Finally);
}

void recordFrame(PascalState& s, PascalFrame& f, const Token& t, bool opensType) {
    const W w = t.keywordWord();
    if (w == W::End) {
        if (f.depth > 0) --f.depth;
        else pop(s);
    } else if (w == W::Record) {
        push(s, {F::Record, 0, 0, 0});
    } else if (w == W::Case && f.depth == 0) {
        // The variant part is the last thing in a record: it ends with the record's `end`.
        f = {F::Variant, phaseOf(PascalCasePhase::Header), 0, s.parenDepth};
    } else if (opensType) {
        push(s, {F::Class, phaseOf(PascalClassPhase::Head), 0, s.parenDepth});
    }
}

void variantFrame(PascalState& s, PascalFrame& f, const Token& t) {
    const W w = t.keywordWord();
    if (f.phase == phaseOf(PascalCasePhase::Header)) {
        if (w == W::Of) f.phase = phaseOf(PascalCasePhase::Labels);
        return;
    }
    // A nested variant part ends with the parenthesis around its field list.
    if ((t.symbol == PascalSymbol::CloseParen || t.symbol == PascalSymbol::CloseBracket) && s.parenDepth < f.aux) {
        pop(s);
        return;
    }
    if (w == W::End && s.parenDepth == f.aux) {
        if (f.depth > 0) --f.depth;
        else pop(s);
        return;
    }
    if (w == W::Record) {
        push(s, {F::Record, 0, 0, 0});
        return;
    }
    if (f.phase == phaseOf(PascalCasePhase::Labels)) {
        if (t.symbol == PascalSymbol::Colon) f.phase = phaseOf(PascalCasePhase::Statement);
        return;
    }
    if (t.symbol == PascalSymbol::Semicolon && s.parenDepth == f.aux) f.phase = phaseOf(PascalCasePhase::Labels);
    else if (w == W::Case && s.parenDepth > f.aux) push(s, {F::Variant, phaseOf(PascalCasePhase::Header), 0, s.parenDepth});
}

void classFrame(PascalState& s, PascalFrame& f, const Token& t, bool opensType) {
    const W w = t.keywordWord();
    switch (static_cast<PascalClassPhase>(f.phase)) {
    case PascalClassPhase::Head:
        // `class of T` and `class;` (a forward declaration) have no body.
        if (w == W::Of || t.symbol == PascalSymbol::Semicolon) {
            pop(s);
            return;
        }
        if (t.symbol == PascalSymbol::OpenParen) {
            f.phase = phaseOf(PascalClassPhase::Parents);
            return;
        }
        if (w == W::Sealed || w == W::Abstract || t.info.word == W::Helper) return;
        f.phase = phaseOf(PascalClassPhase::Body);
        break;
    case PascalClassPhase::Parents:
        if (t.symbol == PascalSymbol::CloseParen && s.parenDepth <= f.aux) f.phase = phaseOf(PascalClassPhase::AfterParents);
        return;
    case PascalClassPhase::AfterParents:
        // `EMine = class(Exception);` is complete without a body.
        if (t.symbol == PascalSymbol::Semicolon) {
            pop(s);
            return;
        }
        f.phase = phaseOf(PascalClassPhase::Body);
        break;
    case PascalClassPhase::Body: break;
    }
    if (w == W::End) {
        if (f.depth > 0) --f.depth;
        else pop(s);
    } else if (w == W::Record) {
        push(s, {F::Record, 0, 0, 0});
    } else if (opensType) {
        push(s, {F::Class, phaseOf(PascalClassPhase::Head), 0, s.parenDepth});
    }
}

// Inlined into apply() for the same reason as it.
[[gnu::always_inline]] inline void updateFrames(PascalState& s, const Token& t, bool opensType) {
    PascalFrame* top = s.top();
    const W w = t.keywordWord();
    if (!top) {
        if (w == W::Case) push(s, {F::CaseStatement, phaseOf(PascalCasePhase::Header), 0, 0});
        else if (w == W::Try) push(s, {F::Try, phaseOf(PascalTryPhase::Body), 0, 0});
        else if (w == W::Record) push(s, {F::Record, 0, 0, 0});
        else if (opensType) push(s, {F::Class, phaseOf(PascalClassPhase::Head), 0, s.parenDepth});
        return;
    }
    switch (top->kind) {
    case F::CaseStatement: caseStatementFrame(s, *top, t); break;
    case F::Try: tryFrame(s, *top, t); break;
    case F::Record: recordFrame(s, *top, t, opensType); break;
    case F::Variant: variantFrame(s, *top, t); break;
    case F::Class: classFrame(s, *top, t, opensType); break;
    case F::None: break;
    }
}

void updateFlags(PascalState& s, const Token& t, uint8_t old) {
    const W w = t.keywordWord();
    uint8_t f = 0;
    if (w == W::Asm) f |= InAsm;
    if (t.symbol == PascalSymbol::Equals || ((w == W::Packed || w == W::Bitpacked) && (old & PrevEquals))) f |= PrevEquals;
    if (w == W::Raise || ((old & InRaise) && t.symbol != PascalSymbol::Semicolon && w != W::End && w != W::Else &&
                          w != W::Except && w != W::Finally && w != W::Until))
        f |= InRaise;
    if (t.symbol == PascalSymbol::Colon || ((old & ColonSeen) && t.symbol != PascalSymbol::Semicolon)) f |= ColonSeen;
    if ((t.isWord && !t.keyword) || w == W::String || t.symbol == PascalSymbol::CloseBracket) f |= PrevTypeWord;
    s.flags = f;
}

// Inlined into each kind of token's entry below, so that a plain word, a
// value or a symbol runs only the rules that can apply to it: the compiler
// drops the rest, and these are the lexer's commonest calls.
[[gnu::always_inline]] inline void apply(PascalState& s, const Token& t) {
    const uint8_t oldFlags = s.flags;
    const W w = t.keywordWord();
    const uint16_t f = t.keywordFlags();

    // Bracket depth first: the rules below see the depth after this token.
    switch (t.symbol) {
    case PascalSymbol::OpenParen:
    case PascalSymbol::OpenBracket:
        if (s.parenDepth < 255) ++s.parenDepth;
        break;
    case PascalSymbol::CloseParen:
    case PascalSymbol::CloseBracket:
        if (s.parenDepth > 0) --s.parenDepth;
        break;
    default: break;
    }

    // `class`, `object`, `interface` right after `=` define a type with a body.
    const bool opensType =
        (oldFlags & PrevEquals) && (w == W::Class || w == W::Object || w == W::Interface || w == W::Dispinterface);
    // Words that cannot occur where the innermost frame says we are mean the
    // frames are stale (an unfinished case or record): drop them rather than
    // colour the rest of the file by a wrong guess.
    if ((f & UnitSection) || (w == W::Interface && !opensType)) {
        clearFrames(s);
        s.parenDepth = 0;
        s.decl = PascalDecl::None;
        s.declBase = 0;
    } else if (const PascalFrame* top = s.top()) {
        if ((isStatementFrame(top->kind) && (f & DeclarationOnly)) || (isDeclarationFrame(top->kind) && (f & StatementOnly)))
            clearFrames(s);
    }
    if (w == W::Begin) s.parenDepth = 0;
    // Outside headings, properties and variant parts a `;` never stands inside
    // brackets, so one left open (`WriteLn(` being typed) ends with its
    // statement instead of changing the state of every line down to the next
    // `begin`.
    if (t.symbol == PascalSymbol::Semicolon && s.decl == PascalDecl::None && !insideVariant(s)) s.parenDepth = 0;

    updateDeclaration(s, t);
    updateFrames(s, t, opensType);
    updateFlags(s, t, oldFlags);
}

}  // namespace

TokenKind PascalContext::word(PascalState& state, PascalWordInfo info, std::string_view after) {
    Token t;
    t.info = info;
    t.isWord = true;
    t.keyword = (info.flags & Reserved) || (info.word != W::None && contextualKeyword(state, info, after));
    TokenKind kind = t.keyword ? TokenKind::ReservedWord : TokenKind::Identifier;
    if (labelPosition(state) && (!t.keyword || (info.flags & LabelOperator))) kind = TokenKind::CaseLabel;
    if (t.keyword) {
        apply(state, t);
    } else {
        Token plain;
        plain.info = info;
        plain.isWord = true;
        apply(state, plain);
    }
    return kind;
}

TokenKind PascalContext::value(PascalState& state, TokenKind natural) {
    const TokenKind kind = labelPosition(state) ? TokenKind::CaseLabel : natural;
    apply(state, Token{});
    return kind;
}

TokenKind PascalContext::symbol(PascalState& state, PascalSymbol symbol) {
    TokenKind kind = TokenKind::Symbol;
    if (labelPosition(state) && symbol != PascalSymbol::Colon && symbol != PascalSymbol::Semicolon) {
        // The parenthesis that closes a nested variant part is not part of a label.
        const PascalFrame* top = state.top();
        const bool closesVariant = top->kind == F::Variant &&
                                   (symbol == PascalSymbol::CloseParen || symbol == PascalSymbol::CloseBracket) &&
                                   state.parenDepth <= top->aux;
        if (!closesVariant) kind = TokenKind::CaseLabel;
    }
    Token t;
    t.symbol = symbol;
    apply(state, t);
    return kind;
}

void PascalContext::asmEnded(PascalState& state) { state.flags = 0; }

}  // namespace vemra::editor
