// The character-level Pascal lexer of one line, handing each token to a consumer inlined into it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "editor/pascal/PascalContext.h"
#include "editor/pascal/PascalState.h"
#include "editor/pascal/PascalWords.h"
#include "editor/pascal/TokenKind.h"

// The rules are those of PascalLexer.h. The lexer is a template over its
// consumer, `out(from, to, kind)` for each run of bytes [from, to) in order,
// so the highlighter collects style runs while folding reads the tokens as
// they come, without a vector of runs between them. A consumer that also
// takes a PascalWordInfo, `out(from, to, kind, info)`, is handed the table
// entry the lexer looked up for a word ({None, 0} for anything else), so it
// needs no word table of its own.
namespace vemra::editor::lexing {

namespace Cls {
inline constexpr uint8_t Blank = 1 << 0;
inline constexpr uint8_t Letter = 1 << 1;     // starts an identifier
inline constexpr uint8_t IdentChar = 1 << 2;  // continues one
inline constexpr uint8_t Digit = 1 << 3;
inline constexpr uint8_t Hex = 1 << 4;
inline constexpr uint8_t Stray = 1 << 5;  // starts no token
}  // namespace Cls

constexpr std::array<uint8_t, 256> buildClasses() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        uint8_t f = 0;
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r') f |= Cls::Blank;
        else if (c < 0x20 || c >= 0x7f) f |= Cls::Stray;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') f |= Cls::Letter | Cls::IdentChar;
        if (c >= '0' && c <= '9') f |= Cls::Digit | Cls::IdentChar | Cls::Hex;
        if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) f |= Cls::Hex;
        t[c] = f;
    }
    for (char c : std::string_view("!\"?\\`|}~")) t[static_cast<unsigned char>(c)] |= Cls::Stray;
    return t;
}

inline constexpr std::array<uint8_t, 256> kClass = buildClasses();

inline uint8_t cls(char c) { return kClass[static_cast<unsigned char>(c)]; }
inline bool isDecimal(char c) { return c >= '0' && c <= '9'; }
inline bool isHex(char c) { return (cls(c) & Cls::Hex) != 0; }
inline bool isBinary(char c) { return c == '0' || c == '1'; }
inline bool isOctal(char c) { return c >= '0' && c <= '7'; }

template <class Out>
class PascalLineLexer {
public:
    // Lexing stops at byte `end` (at the latest; a token reaching past it is whole).
    PascalLineLexer(std::string_view line, PascalState& state, Out& out, size_t end)
        : p_(line.data()), n_(line.size()), s_(state), out_(out), end_(std::min(end, n_)) {}
    PascalLineLexer(std::string_view line, PascalState& state, Out& out) : PascalLineLexer(line, state, out, line.size()) {}
    PascalLineLexer(const PascalLineLexer&) = delete;
    PascalLineLexer& operator=(const PascalLineLexer&) = delete;

    void run() {
        while (i_ < end_) {
            switch (s_.mode) {
            case PascalMode::Code:
                if (s_.inAsm()) asmToken();
                else codeToken();
                break;
            case PascalMode::BraceComment: braceComment(i_, i_); break;
            case PascalMode::ParenComment: parenComment(i_, i_); break;
            case PascalMode::BraceDirective: braceDirective(i_, i_); break;
            case PascalMode::ParenDirective: parenDirective(i_, i_); break;
            }
        }
    }

private:
    const char* p_;
    size_t n_;
    size_t i_ = 0;
    PascalState& s_;
    Out& out_;
    size_t end_;  // where lexing may stop

    char at(size_t j) const { return j < n_ ? p_[j] : '\0'; }

    void emit(size_t from, size_t to, TokenKind kind, PascalWordInfo info = {}) {
        if constexpr (std::is_invocable_v<Out&, size_t, size_t, TokenKind, PascalWordInfo>) out_(from, to, kind, info);
        else out_(from, to, kind);
        i_ = to;
    }

    // --- comments and directives: each scans from `scan`, the run starting at `start`

    void braceComment(size_t start, size_t scan) {
        uint16_t depth = s_.commentDepth;
        size_t j = scan;
        while (j < n_) {
            const char c = p_[j++];
            if (c == '{') {
                if (depth < 0xFFFF) ++depth;
            } else if (c == '}') {
                if (depth <= 1) {
                    depth = 0;
                    s_.mode = PascalMode::Code;
                    break;
                }
                --depth;
            }
        }
        s_.commentDepth = depth;
        emit(start, j, TokenKind::Comment);
    }

    void parenComment(size_t start, size_t scan) {
        uint16_t depth = s_.commentDepth;
        size_t j = scan;
        while (j < n_) {
            const char c = p_[j];
            if (c == '(' && at(j + 1) == '*') {
                if (depth < 0xFFFF) ++depth;
                j += 2;
            } else if (c == '*' && at(j + 1) == ')') {
                j += 2;
                if (depth <= 1) {
                    depth = 0;
                    s_.mode = PascalMode::Code;
                    break;
                }
                --depth;
            } else {
                ++j;
            }
        }
        s_.commentDepth = depth;
        emit(start, j, TokenKind::Comment);
    }

    void braceDirective(size_t start, size_t scan) {
        const void* close = scan < n_ ? std::memchr(p_ + scan, '}', n_ - scan) : nullptr;
        size_t j = n_;
        if (close) {
            j = static_cast<size_t>(static_cast<const char*>(close) - p_) + 1;
            s_.mode = PascalMode::Code;
        }
        emit(start, j, TokenKind::Directive);
    }

    void parenDirective(size_t start, size_t scan) {
        size_t j = scan;
        while (j < n_ && !(p_[j] == '*' && at(j + 1) == ')')) ++j;
        if (j < n_) {
            j += 2;
            s_.mode = PascalMode::Code;
        }
        emit(start, j, TokenKind::Directive);
    }

    // Starts a comment or directive at i_ if one begins there. Asked for
    // every token of code that is no blank, name or number, so it is kept in
    // the lexer's loop: left to itself, GCC made it a call in folding's copy
    // of the lexer once that copy also hands over the word table's entries.
    [[gnu::always_inline]] bool commentStart() {
        const char c = p_[i_];
        const char d = at(i_ + 1);
        if (c == '{') {
            if (d == '$') {
                s_.mode = PascalMode::BraceDirective;
                braceDirective(i_, i_ + 2);
            } else {
                s_.mode = PascalMode::BraceComment;
                s_.commentDepth = 1;
                braceComment(i_, i_ + 1);
            }
            return true;
        }
        if (c == '(' && d == '*') {
            if (at(i_ + 2) == '$') {
                s_.mode = PascalMode::ParenDirective;
                parenDirective(i_, i_ + 3);
            } else {
                s_.mode = PascalMode::ParenComment;
                s_.commentDepth = 1;
                parenComment(i_, i_ + 2);
            }
            return true;
        }
        if (c == '/' && d == '/') {
            emit(i_, n_, TokenKind::Comment);
            return true;
        }
        return false;
    }

    // --- code

    void blanks() {
        size_t j = i_ + 1;
        while (j < n_ && (cls(p_[j]) & Cls::Blank)) ++j;
        emit(i_, j, TokenKind::Space);
    }

    // Inlined into run(): it is called for nearly every token of code.
    [[gnu::always_inline]] void codeToken() {
        const char c = p_[i_];
        const uint8_t k = cls(c);
        if (k & Cls::Blank) return blanks();
        if (k & Cls::Letter) return word(i_, true);
        if (k & Cls::Digit) return number(decimal(i_));
        if (commentStart()) return;
        const char d = at(i_ + 1);
        switch (c) {
        case '\'':
        case '#': return stringToken();
        case '$': return isHex(d) ? number(digits(i_ + 1, isHex)) : other(i_ + 1);
        case '%': return isBinary(d) ? number(digits(i_ + 1, isBinary)) : other(i_ + 1);
        case '&':
            if (isOctal(d)) return number(digits(i_ + 1, isOctal));
            if (cls(d) & Cls::Letter) return word(i_ + 1, false);  // &begin: a keyword used as a name
            return other(i_ + 1);
        case ':': return d == '=' ? symbol(2, PascalSymbol::Assign) : symbol(1, PascalSymbol::Colon);
        case '=': return symbol(1, PascalSymbol::Equals);
        case ';': return symbol(1, PascalSymbol::Semicolon);
        case '(': return symbol(1, PascalSymbol::OpenParen);
        case ')': return symbol(1, PascalSymbol::CloseParen);
        case '[': return symbol(1, PascalSymbol::OpenBracket);
        case ']': return symbol(1, PascalSymbol::CloseBracket);
        case '.': return symbol(d == '.' ? 2 : 1, PascalSymbol::Other);
        case '<': return symbol(d == '=' || d == '>' || d == '<' ? 2 : 1, PascalSymbol::Other);
        case '>': return symbol(d == '=' || d == '<' || d == '>' ? 2 : 1, PascalSymbol::Other);
        case '+':
        case '-':
        case '/': return symbol(d == '=' ? 2 : 1, PascalSymbol::Other);
        case '*': return symbol(d == '*' || d == '=' ? 2 : 1, PascalSymbol::Other);
        case '@': return symbol(d == '@' ? 2 : 1, PascalSymbol::Other);
        case ',':
        case '^': return symbol(1, PascalSymbol::Other);
        default: break;
        }
        size_t j = i_ + 1;
        while (j < n_ && (cls(p_[j]) & Cls::Stray)) ++j;
        other(j);
    }

    void other(size_t end) { emit(i_, end, TokenKind::Other); }

    void symbol(size_t length, PascalSymbol sym) { emit(i_, i_ + length, PascalContext::symbol(s_, sym)); }

    void word(size_t from, bool lookUp) {
        size_t j = from + 1;
        while (j < n_ && (cls(p_[j]) & Cls::IdentChar)) ++j;
        const PascalWordInfo info = lookUp ? lookupPascalWord(std::string_view(p_ + from, j - from)) : PascalWordInfo{};
        emit(i_, j, PascalContext::word(s_, info, std::string_view(p_ + j, n_ - j)), info);
    }

    // Digits of one base from `j` (which must hold one), with `_` allowed between digits.
    template <class Pred>
    size_t digits(size_t j, Pred isDigit) const {
        ++j;
        while (j < n_) {
            if (isDigit(p_[j])) ++j;
            else if (p_[j] == '_' && isDigit(at(j + 1))) j += 2;
            else break;
        }
        return j;
    }

    size_t decimal(size_t j) const {
        j = digits(j, isDecimal);
        if (at(j) == '.' && isDecimal(at(j + 1))) j = digits(j + 1, isDecimal);
        if (at(j) == 'e' || at(j) == 'E') {
            size_t e = j + 1;
            if (at(e) == '+' || at(e) == '-') ++e;
            if (isDecimal(at(e))) j = digits(e, isDecimal);
        }
        return j;
    }

    void number(size_t end) {
        const TokenKind kind = PascalContext::value(s_, TokenKind::Number);
        emit(i_, end, kind);
    }

    // The end of a #nn character code at j, or j when there is none.
    size_t charCode(size_t j) const {
        const char d = at(j + 1);
        if (isDecimal(d)) return digits(j + 1, isDecimal);
        const char e = at(j + 2);
        if (d == '$' && isHex(e)) return digits(j + 2, isHex);
        if (d == '%' && isBinary(e)) return digits(j + 2, isBinary);
        if (d == '&' && isOctal(e)) return digits(j + 2, isOctal);
        return j;
    }

    void stringToken() {
        size_t j = i_;
        while (j < n_) {
            if (p_[j] == '\'') {
                ++j;
                for (;;) {
                    const void* q = j < n_ ? std::memchr(p_ + j, '\'', n_ - j) : nullptr;
                    if (!q) {
                        j = n_;  // unterminated: the string ends with the line
                        break;
                    }
                    j = static_cast<size_t>(static_cast<const char*>(q) - p_) + 1;
                    if (at(j) != '\'') break;
                    ++j;  // a doubled quote stands for one
                }
            } else if (p_[j] == '#') {
                const size_t k = charCode(j);
                if (k == j) break;
                j = k;
            } else {
                break;
            }
        }
        if (j == i_) return other(i_ + 1);  // a # without a code
        const TokenKind kind = PascalContext::value(s_, TokenKind::String);
        emit(i_, j, kind);
    }

    // --- asm

    void asmToken() {
        if (cls(p_[i_]) & Cls::Blank) return blanks();
        if (commentStart()) return;
        size_t j = i_;
        while (j < n_) {
            const char c = p_[j];
            if ((cls(c) & Cls::Blank) || c == '{' || (c == '(' && at(j + 1) == '*') || (c == '/' && at(j + 1) == '/')) break;
            if (c == '\'' || c == '"') {
                const void* q = j + 1 < n_ ? std::memchr(p_ + j + 1, c, n_ - j - 1) : nullptr;
                j = q ? static_cast<size_t>(static_cast<const char*>(q) - p_) + 1 : n_;
                continue;
            }
            if (!(cls(c) & Cls::IdentChar)) {
                ++j;
                continue;
            }
            size_t k = j + 1;
            while (k < n_ && (cls(p_[k]) & Cls::IdentChar)) ++k;
            if (k - j == 3 && closesAsm(j)) {
                if (j > i_) emit(i_, j, TokenKind::Assembler);
                emit(j, k, TokenKind::ReservedWord, lookupPascalWord(std::string_view(p_ + j, k - j)));
                PascalContext::asmEnded(s_);
                return;
            }
            j = k;
        }
        emit(i_, j, TokenKind::Assembler);
    }

    // An `end` word at j that is not a label or register name like @end, .end, %end.
    bool closesAsm(size_t j) const {
        if ((p_[j] | 0x20) != 'e' || (p_[j + 1] | 0x20) != 'n' || (p_[j + 2] | 0x20) != 'd') return false;
        if (j == 0) return true;
        const char b = p_[j - 1];
        return b != '@' && b != '.' && b != '%' && b != '$' && b != '&';
    }
};

}  // namespace vemra::editor::lexing
