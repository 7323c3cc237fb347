// UTF-8 walking with bad bytes as characters of their own; column arithmetic with a
// fast path for plain ASCII, because lines may be megabytes long.
#include "editor/core/Utf8.h"

#include <cstring>

namespace vemra::editor::utf8 {
namespace {

constexpr bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Eight bytes at once are plain ASCII without tabs and NULs, so each is one column.
bool plainChunk(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    constexpr uint64_t ones = 0x0101010101010101ULL;
    constexpr uint64_t highs = 0x8080808080808080ULL;
    if (w & highs) return false;
    auto hasZeroByte = [](uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    return !hasZeroByte(w) && !hasZeroByte(w ^ (ones * '\t'));
}

// Columns taken by the character at `byte` when it starts at `column`; advances `byte`.
// The walks below keep plain integers inside their loops and type only what they return.
int64_t advance(std::string_view text, int64_t& byte, int64_t column) {
    const char c = text[static_cast<size_t>(byte)];
    if (c == '\t') {
        ++byte;
        return nextTabStop(Column(column)).value;
    }
    byte += static_cast<unsigned char>(c) < 0x80 ? 1 : decode(text, Byte(byte)).length;
    return column + 1;
}

}  // namespace

Char decode(std::string_view text, Byte at) {
    const int64_t byte = at.value;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + byte;
    const int64_t left = static_cast<int64_t>(text.size()) - byte;
    const unsigned char b0 = p[0];
    if (b0 == 0) return {0, 1, true};
    if (b0 < 0x80) return {b0, 1, false};

    const Char bad{b0, 1, true};
    int length;
    char32_t code;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        code = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        code = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        code = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return bad;
    }
    if (left < length) return bad;
    if (p[1] < lo || p[1] > hi) return bad;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(p[i])) return bad;
        code = (code << 6) | (p[i] & 0x3F);
    }
    return {code, length, false};
}

Byte nextBoundary(std::string_view text, Byte byte) {
    const Byte end = endOf(text);
    if (byte >= end) return end;
    return byte + decode(text, byte).length;
}

Byte previousBoundary(std::string_view text, Byte at) {
    const int64_t byte = at.value;
    if (byte <= 0) return Byte(0);
    // A byte that is not a continuation byte always starts a character, so the
    // character ending at `byte` starts at the nearest such byte within the
    // longest sequence, unless that sequence is shorter than the distance, in
    // which case the byte just before is a stray continuation byte of its own.
    int64_t start = byte - 1;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    while (start > 0 && byte - start < 4 && isContinuation(p[start])) --start;
    if (isContinuation(p[start])) return Byte(byte - 1);
    const int64_t end = start + decode(text, Byte(start)).length;
    if (end == byte) return Byte(start);
    if (end < byte) return Byte(byte - 1);
    return Byte(start);  // `byte` lies inside the character at `start`
}

bool isBoundary(std::string_view text, Byte byte) {
    const Byte end = endOf(text);
    if (byte <= Byte(0) || byte >= end) return byte == Byte(0) || byte == end;
    return nextBoundary(text, previousBoundary(text, byte)) == byte;
}

int64_t charCount(std::string_view text) {
    int64_t n = 0;
    const auto size = static_cast<int64_t>(text.size());
    for (int64_t b = 0; b < size;) {
        if (b + 8 <= size && plainChunk(text.data() + b)) {
            b += 8;
            n += 8;
        } else {
            b += decode(text, Byte(b)).length;
            ++n;
        }
    }
    return n;
}

Column columnAt(std::string_view text, Byte at) {
    const int64_t byte = at.value;
    int64_t column = 0;
    int64_t b = 0;
    while (b < byte) {
        if (b + 8 <= byte && plainChunk(text.data() + b)) {
            b += 8;
            column += 8;
            continue;
        }
        column = advance(text, b, column);
    }
    return Column(column);
}

ColumnHit byteAtColumn(std::string_view text, Column wanted) {
    const int64_t column = wanted.value;
    const auto size = static_cast<int64_t>(text.size());
    int64_t col = 0;
    int64_t b = 0;
    while (b < size) {
        if (col + 8 <= column && b + 8 <= size && plainChunk(text.data() + b)) {
            b += 8;
            col += 8;
            continue;
        }
        if (col >= column) return {Byte(b), 0};
        int64_t next = b;
        const int64_t nextCol = advance(text, next, col);
        if (nextCol > column) return {Byte(b), 0};  // the column lies inside a tab
        b = next;
        col = nextCol;
    }
    return {Byte(size), column > col ? column - col : 0};
}

CharClass classify(char32_t c) {
    if (c < 0x80) {
        if (c == ' ' || c == '\t') return CharClass::Blank;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return CharClass::Word;
        return CharClass::Other;
    }
    // Horizontal spaces of other scripts separate words like a blank.
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF)
        return CharClass::Blank;
    // Outside ASCII, code points are letters unless they fall in the blocks of
    // punctuation and symbols; this keeps every alphabet (Cyrillic first of all)
    // inside words without a full Unicode table.
    if (c < 0xC0) return (c == 0xAA || c == 0xB5 || c == 0xBA) ? CharClass::Word : CharClass::Other;
    if (c == 0xD7 || c == 0xF7) return CharClass::Other;
    if (c >= 0x2010 && c <= 0x2BFF) return CharClass::Other;  // punctuation, arrows, maths, shapes
    if (c >= 0x2E00 && c <= 0x2E7F) return CharClass::Other;  // supplemental punctuation
    if (c >= 0x3001 && c <= 0x303F) return CharClass::Other;  // CJK punctuation
    if (c >= 0xE000 && c <= 0xF8FF) return CharClass::Other;  // private use
    if (c >= 0xFE10 && c <= 0xFE6F) return CharClass::Other;  // vertical and small forms
    if ((c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40 && c != 0xFF3F) ||
        (c >= 0xFF5B && c <= 0xFF65))
        return CharClass::Other;  // full-width punctuation
    if (c >= 0xFFF0 && c <= 0xFFFF) return CharClass::Other;
    if (c >= 0x1F000 && c <= 0x1FAFF) return CharClass::Other;  // emoji and pictographs
    return CharClass::Word;
}

CharClass classAt(std::string_view text, Byte byte) {
    const Char ch = decode(text, byte);
    return ch.bad ? CharClass::Other : classify(ch.code);
}

Byte runStart(std::string_view text, Byte at, CharClass cls, Byte lowest) {
    while (at > lowest) {
        const Byte prev = previousBoundary(text, at);
        if (classAt(text, prev) != cls) break;
        at = prev;
    }
    return at;
}

Byte runEnd(std::string_view text, Byte at, CharClass cls, Byte limit) {
    const Byte end = endOf(text);
    while (at < end && at < limit && classAt(text, at) == cls) at = nextBoundary(text, at);
    return at;
}

}  // namespace vemra::editor::utf8
