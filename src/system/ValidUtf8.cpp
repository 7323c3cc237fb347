// Checking UTF-8 and marking the bytes that break it.
#include "system/ValidUtf8.h"

#include <cstdint>

namespace vemra {

// `at` must be less than text.size(), since the lead byte is read unchecked. The lead fixes the
// length and the range of the second byte; later bytes need only be 80..BF.
size_t utf8CharLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead == 0) return 0;
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // over-long
        else if (lead == 0xED) high = 0x9F;  // UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;        // over-long
        else if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below: a character cut off by the end of the text counts as
    // broken.
    if (text.size() - at < length) return 0;
    // The narrowed range does its work here: E0 80 80 fails because 80 is below A0, and F4 90 80
    // 80 because 90 is above 8F.
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

bool isWellFormedUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, the bulk of a program, go eight bytes at a time.
        while (end - p >= 8) {
            uint64_t word;
            // memcpy because `p` may have any alignment.
            __builtin_memcpy(&word, p, 8);
            // A set top bit marks a non-ASCII byte somewhere in the eight; the code below then
            // steps singly up to it.
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        // The eight-byte steps may have ended exactly at the end, where *p must not be read.
        if (p == end) break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        // Counts the bytes after the lead, so the character takes n + 1.
        size_t n;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) n = 1;
        else if (b == 0xE0) n = 2, lo = 0xA0;
        else if (b == 0xED) n = 2, hi = 0x9F;  // no surrogates
        else if (b >= 0xE1 && b <= 0xEF) n = 2;
        else if (b == 0xF0) n = 3, lo = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) n = 3;
        else if (b == 0xF4) n = 3, hi = 0x8F;
        else return false;
        // E2 82 at the very end leaves 2 bytes with n = 2, so it fails before p[2] is read.
        if (static_cast<size_t>(end - p) <= n) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (size_t i = 2; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += n + 1;
    }
    return true;
}

bool isValidUtf8(std::string_view text) { return isWellFormedUtf8(text) && text.find('\0') == std::string_view::npos; }

std::string validUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t at = 0; at < text.size();) {
        const size_t n = utf8CharLength(text, at);
        // Stepping one byte, not a whole character, gives each broken byte its own mark: E2 82 41
        // becomes two marks and "A".
        if (n == 0) {
            out += kReplacementCharacter;
            ++at;
        } else {
            out.append(text, at, n);
            at += n;
        }
    }
    return out;
}

}  // namespace vemra
