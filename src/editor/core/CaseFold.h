// Comparing words without regard to case, Latin, Cyrillic and Greek letters alike, without any toolkit.
#pragma once

#include <cstdint>
#include <string_view>

namespace vemra::editor {

// The simple lower-case form of a code point for the alphabets pupils type:
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic (with its extensions).
// Other code points stay as they are. A one-to-one mapping is enough here:
// completion compares word beginnings, where a fold that changes lengths
// (German sharp s) would only make prefixes ambiguous.
char32_t foldCase(char32_t code);

// Whether `text` begins with `prefix`, letters compared by foldCase. Bytes
// that are not UTF-8 compare only with the same byte.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// How many bytes of `text`, from its start, spell `prefix` with letters
// compared by foldCase; -1 when `text` does not begin with it.
int64_t foldedPrefixLength(std::string_view text, std::string_view prefix);

// Whether both are the same word, letters compared by foldCase.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vemra::editor
