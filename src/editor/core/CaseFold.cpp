// A small case fold for the scripts of a Russian school: tables would be overkill, ranges suffice.
#include "editor/core/CaseFold.h"

#include "editor/core/Utf8.h"

namespace vemra::editor {

char32_t foldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs capitals and small letters; the pairing flips
        // from even/odd to odd/even for the stretch around the dotless i.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek capitals
    if (c >= 0x386 && c <= 0x38F) {
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 0x25;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 0x3F;
        return c;
    }
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ё, Ђ ... Џ
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А ... Я
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) return (c & 1) ? c : c + 1;
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    return c;
}

namespace {

// The next character of `text` from `byte`, folded; a bad byte keeps its value
// but is marked so that it never equals a code point of the same number.
struct Folded {
    char32_t code;
    bool bad;
    bool operator==(const Folded&) const = default;
};

Folded next(std::string_view text, int64_t& byte) {
    const auto ch = utf8::decode(text, Byte(byte));
    byte += ch.length;
    return {ch.bad ? ch.code : foldCase(ch.code), ch.bad};
}

}  // namespace

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) { return foldedPrefixLength(text, prefix) >= 0; }

int64_t foldedPrefixLength(std::string_view text, std::string_view prefix) {
    int64_t t = 0, p = 0;
    const auto tn = static_cast<int64_t>(text.size()), pn = static_cast<int64_t>(prefix.size());
    while (p < pn) {
        if (t >= tn) return -1;
        // Plain ASCII on both sides is by far the most common case.
        const auto a = static_cast<unsigned char>(text[static_cast<size_t>(t)]);
        const auto b = static_cast<unsigned char>(prefix[static_cast<size_t>(p)]);
        if (a < 0x80 && b < 0x80 && a != 0 && b != 0) {
            if (foldCase(a) != foldCase(b)) return -1;
            ++t;
            ++p;
            continue;
        }
        if (!(next(text, t) == next(prefix, p))) return -1;
    }
    return t;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    int64_t i = 0, j = 0;
    const auto an = static_cast<int64_t>(a.size()), bn = static_cast<int64_t>(b.size());
    while (i < an && j < bn)
        if (!(next(a, i) == next(b, j))) return false;
    return i == an && j == bn;
}

}  // namespace vemra::editor
