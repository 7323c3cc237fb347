// Single-byte Cyrillic code pages (CP1251, CP866) converted to UTF-8 byte by byte.
#pragma once

#include <string>
#include <string_view>

namespace vemra {

enum class CodePage { Cp1251, Cp866 };

// Converts every byte by the code page's standard table; ASCII stays as it is,
// so line structure is kept. The one byte CP1251 leaves undefined (0x98)
// becomes U+FFFD, visible rather than silently dropped.
std::string toUtf8(std::string_view text, CodePage from);

// The converter as the reload commands name it: from "cp1251" or "cp866" to
// "utf8". Any other pair returns the text unchanged.
std::string convertEncoding(std::string_view text, std::string_view from, std::string_view to);

}  // namespace vemra
