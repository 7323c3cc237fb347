// The one gate for text on its way into the toolkit: always valid UTF-8, broken bytes shown as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace vemra {

// "�", what a byte that is not part of a well-formed UTF-8 character turns into.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Whether `bytes` are well-formed UTF-8: no over-long forms, no surrogates,
// nothing above U+10FFFF (a NUL is a character like any other here).
bool isWellFormedUtf8(std::string_view bytes);

// Whether `text` is well-formed UTF-8 without a NUL byte, as the toolkit takes it.
bool isValidUtf8(std::string_view text);

// `text` itself when it is valid UTF-8; otherwise every byte that does not
// belong to a well-formed character (a lone lead byte, a stray continuation,
// an over-long or surrogate form, a NUL) becomes U+FFFD, one mark per
// byte, so the place and number of the broken bytes stay visible.
// GTK, Pango and the accessibility bridge take only valid UTF-8 (the bridge
// aborts the program on anything else), so every text they are handed from
// outside (file names, compiler output, ini values, other programs' text)
// passes here first.
std::string validUtf8(std::string_view text);

// The length of the well-formed UTF-8 character starting at `text[at]`, or 0
// when the byte there does not start one.
size_t utf8CharLength(std::string_view text, size_t at);

}  // namespace vemra
