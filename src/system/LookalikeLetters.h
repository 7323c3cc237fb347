// Russian words spelt with Latin look-alike letters, written back in Cyrillic.
#pragma once

#include <string>
#include <string_view>

namespace vemra {

// Returns the UTF-8 text with every Latin letter that has a Cyrillic twin
// (A B C E H K M O P T X a c e o p x y) replaced by that twin inside a word
// that also holds Cyrillic letters and no Latin letter without a twin:
// "Hесовместимые" and "полyчено" become words a pupil can type and search
// for. Words of Latin letters only (identifiers, type names, English) are
// never touched, nor is anything between double quotes, where the compiler
// quotes the pupil's own names and strings. A word is a run of Latin and
// Cyrillic letters; bytes that are not valid UTF-8 pass through unchanged.
std::string withCyrillicLookalikes(std::string_view text);

}  // namespace vemra
