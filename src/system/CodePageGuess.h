// Telling old Russian text files (CP1251, CP866) from UTF-8 and from bytes that are neither.
#pragma once

#include <cstddef>
#include <string_view>

namespace vemra {

enum class TextEncoding {
    Utf8,     // valid UTF-8, pure ASCII included: shown as it is
    Cp1251,   // Russian text from Windows
    Cp866,    // Russian text from DOS
    Unknown,  // binary, another language, damaged UTF-8: shown as it is, byte for byte
};

// Only this much of a large file is weighed, so the decision takes bounded
// time; the UTF-8 check covers the whole file, which costs no more than reading it.
inline constexpr size_t kEncodingSample = 256 * 1024;

// Decides how a file's bytes are to be read. Valid UTF-8 is always Utf8. For
// other bytes each Cyrillic code page reads the sample as letters; the reading
// that looks like Russian (common letters, letters that follow each other the
// way Russian words allow, few symbols or pseudo-graphics, no Cyrillic glued
// to Latin letters) wins, if either does. Bytes with NULs or many control
// characters are binary: Unknown.
TextEncoding guessEncoding(std::string_view bytes);

// "CP1251" or "CP866" for the status bar; "UTF-8" and "" for the others.
const char* encodingName(TextEncoding e);

}  // namespace vemra
