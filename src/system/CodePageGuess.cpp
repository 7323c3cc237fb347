// Weighing the two Cyrillic readings of a file's bytes by how Russian the letters they give look.
#include "system/CodePageGuess.h"

#include "system/ValidUtf8.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vemra {
namespace {

// Letters by their place in the alphabet without ё: а = 0 ... я = 31, and ё = 32.
constexpr int8_t kYo = 32;
constexpr int8_t kHardSign = 26, kYery = 27, kSoftSign = 28, kShortI = 9;
// Bytes that are no Russian letter: harmless ones (quotes, dashes, "№", the
// letters of Ukrainian and Belarusian) weigh nothing; the rest (symbols a
// program hardly holds, CP866's pseudo-graphics) count against the reading.
constexpr int8_t kNeutral = -1, kOdd = -2;

struct Glyph {
    int8_t letter;  // 0..32, or kNeutral / kOdd
    bool upper = false;
};

Glyph readCp1251(uint8_t b) {
    if (b >= 0xE0) return {static_cast<int8_t>(b - 0xE0)};
    if (b >= 0xC0) return {static_cast<int8_t>(b - 0xC0), true};
    if (b == 0xB8) return {kYo};
    if (b == 0xA8) return {kYo, true};
    switch (b) {
    case 0x84:
    case 0x85:
    case 0x8B:
    case 0x91:
    case 0x92:
    case 0x93:
    case 0x94:
    case 0x95:
    case 0x96:
    case 0x97:
    case 0x9B:
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA5:
    case 0xA7:
    case 0xA9:
    case 0xAA:
    case 0xAB:
    case 0xAE:
    case 0xAF:
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xB3:
    case 0xB4:
    case 0xB7:
    case 0xB9:
    case 0xBA:
    case 0xBB:
    case 0xBF: return {kNeutral};
    default: return {kOdd};
    }
}

Glyph readCp866(uint8_t b) {
    if (b < 0xA0) return {static_cast<int8_t>(b - 0x80), true};
    if (b < 0xB0) return {static_cast<int8_t>(b - 0xA0)};
    if (b < 0xE0) return {kOdd};  // pseudo-graphics
    if (b < 0xF0) return {static_cast<int8_t>(b - 0xE0 + 16)};
    if (b == 0xF0) return {kYo, true};
    if (b == 0xF1) return {kYo};
    if (b <= 0xF8 || b == 0xFA || b == 0xFC || b == 0xFF) return {kNeutral};
    return {kOdd};
}

// How often each letter appears in Russian prose, per mille (ё as printed
// texts use it, often written е).
constexpr std::array<double, 33> kLetterFrequency = {
    80.1, 15.9, 45.4, 17.0, 29.8, 84.5, 9.4,  16.5, 73.5, 12.1, 34.9, 44.0, 32.1, 67.0, 109.7, 28.1, 47.3,
    54.7, 62.6, 26.2, 2.6,  9.7,  4.8,  14.4, 7.3,  3.6,  0.4,  19.0, 17.4, 3.2,  6.4,  20.1,  2.0,
};

// The bits a letter gains over a letter drawn at random from the 33: common
// letters weigh positive, rare ones negative, so text of real words comes
// out ahead and a misreading, which turns common letters into rare ones or
// into symbols, falls behind.
const std::array<double, 33>& letterWeights() {
    static const auto weights = [] {
        std::array<double, 33> w{};
        for (size_t i = 0; i < w.size(); ++i) w[i] = std::log2(33.0 * kLetterFrequency[i] / 1000.0);
        return w;
    }();
    return weights;
}

constexpr double kOddWeight = 6.0;   // a symbol or pseudo-graphic where letters should be
constexpr double kRuleWeight = 3.0;  // a pair of neighbours Russian words do not have

bool isVowel(int8_t l) {
    switch (l) {
    case 0:
    case 5:
    case 8:
    case 14:
    case 19:
    case kYery:
    case 29:
    case 30:
    case 31:
    case kYo: return true;
    default: return false;
    }
}

// ь, ъ and ы follow consonants only, and begin no word; й follows vowels.
bool mayStartWord(int8_t l) { return l != kSoftSign && l != kHardSign && l != kYery; }
bool mayFollow(int8_t prev, int8_t l) {
    const bool prevSoundless = prev == kSoftSign || prev == kHardSign || prev == kShortI;
    if (l == kSoftSign || l == kHardSign || l == kYery) return !isVowel(prev) && !prevSoundless;
    if (l == kShortI) return isVowel(prev);
    return true;
}

bool isLatinLetter(uint8_t b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }

struct Reading {
    double score = 0;
    size_t letters = 0;
    size_t odd = 0;
};

Reading weigh(std::string_view sample, Glyph (*read)(uint8_t)) {
    const auto& weights = letterWeights();
    Reading r;
    constexpr int8_t kNone = -1;
    int8_t prev = kNone;  // the Cyrillic letter just before, if any
    bool prevUpper = false, prevLatin = false;
    for (const char c : sample) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            const bool latin = isLatinLetter(b);
            if (latin && prev != kNone) r.score -= kRuleWeight;  // Cyrillic glued to Latin
            prev = kNone;
            prevLatin = latin;
            continue;
        }
        const Glyph g = read(b);
        if (g.letter < 0) {
            if (g.letter == kOdd) {
                ++r.odd;
                r.score -= kOddWeight;
            }
            prev = kNone;
            prevLatin = false;
            continue;
        }
        ++r.letters;
        r.score += weights[static_cast<size_t>(g.letter)];
        if (prevLatin) r.score -= kRuleWeight;
        if (prev == kNone) {
            if (!mayStartWord(g.letter)) r.score -= kRuleWeight;
        } else {
            if (!mayFollow(prev, g.letter)) r.score -= kRuleWeight;
            if (g.upper && !prevUpper) r.score -= kRuleWeight;  // "пРивет"
        }
        prev = g.letter;
        prevUpper = g.upper;
        prevLatin = false;
    }
    return r;
}

// NULs never appear in text; a few control characters (form feed, the DOS
// end-of-file mark, escapes of coloured output) may.
bool looksBinary(std::string_view sample) {
    size_t control = 0;
    for (const char c : sample) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0) return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') ++control;
    }
    return control * 100 > sample.size();
}

// A reading is taken when it comes out ahead of chance and mostly gives
// letters: symbols may be a quarter of the non-ASCII bytes at most.
bool convincing(const Reading& r) { return r.letters > 0 && r.score > 0 && r.odd * 3 <= r.letters; }

}  // namespace

TextEncoding guessEncoding(std::string_view bytes) {
    if (isWellFormedUtf8(bytes)) return TextEncoding::Utf8;
    const std::string_view sample = bytes.substr(0, kEncodingSample);
    if (looksBinary(sample)) return TextEncoding::Unknown;
    const Reading windows = weigh(sample, readCp1251);
    const Reading dos = weigh(sample, readCp866);
    const bool w = convincing(windows), d = convincing(dos);
    if (w && (!d || windows.score > dos.score)) return TextEncoding::Cp1251;
    if (d && (!w || dos.score > windows.score)) return TextEncoding::Cp866;
    return TextEncoding::Unknown;
}

const char* encodingName(TextEncoding e) {
    switch (e) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Cp1251: return "CP1251";
    case TextEncoding::Cp866: return "CP866";
    case TextEncoding::Unknown: break;
    }
    return "";
}

}  // namespace vemra
