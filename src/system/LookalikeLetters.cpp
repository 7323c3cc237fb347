// Replacing Latin look-alikes inside Cyrillic words.
#include "system/LookalikeLetters.h"

#include <cstdint>

namespace vemra {

namespace {

// The Cyrillic letter (as UTF-8) that looks like an ASCII letter, or nullptr.
const char* cyrillicTwin(char latin) {
    switch (latin) {
    case 'A': return "А";
    case 'B': return "В";
    case 'C': return "С";
    case 'E': return "Е";
    case 'H': return "Н";
    case 'K': return "К";
    case 'M': return "М";
    case 'O': return "О";
    case 'P': return "Р";
    case 'T': return "Т";
    case 'X': return "Х";
    case 'a': return "а";
    case 'c': return "с";
    case 'e': return "е";
    case 'o': return "о";
    case 'p': return "р";
    case 'x': return "х";
    case 'y': return "у";
    default: return nullptr;
    }
}

bool isLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the Cyrillic letter (U+0400..U+04FF, two bytes) at `at`, or 0.
std::size_t cyrillicLength(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size()) return 0;
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const auto next = static_cast<std::uint8_t>(text[at + 1]);
    return (lead == 0xD0 || lead == 0xD1 || lead == 0xD2 || lead == 0xD3) && (next & 0xC0) == 0x80 ? 2 : 0;
}

}  // namespace

std::string withCyrillicLookalikes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') quoted = !quoted;
        const bool wordStart = isLatin(text[i]) || cyrillicLength(text, i) > 0;
        if (quoted || !wordStart) {
            out += text[i++];
            continue;
        }
        // One word: a run of Latin and Cyrillic letters.
        const std::size_t begin = i;
        bool hasCyrillic = false;
        while (i < text.size()) {
            if (isLatin(text[i])) {
                ++i;
            } else if (const auto n = cyrillicLength(text, i)) {
                hasCyrillic = true;
                i += n;
            } else {
                break;
            }
        }
        const std::string_view word = text.substr(begin, i - begin);
        bool allTwins = true;
        for (const char c : word)
            if (isLatin(c) && !cyrillicTwin(c)) allTwins = false;
        // A Latin letter without a twin means the word really mixes scripts
        // (a name glued to a Russian ending); guessing there would garble it.
        if (!hasCyrillic || !allTwins) {
            out += word;
            continue;
        }
        for (const char c : word) {
            const char* twin = isLatin(c) ? cyrillicTwin(c) : nullptr;
            if (twin) out += twin;
            else out += c;
        }
    }
    return out;
}

}  // namespace vemra
