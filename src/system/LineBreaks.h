// Text as lines: cut at LF, CR LF or a lone CR, joined with LF; bytes kept as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemra {

using Lines = std::vector<std::string>;

// Cuts text into lines. A line ends at LF, CR LF or a lone CR; a break after
// the last line adds no empty line. Bytes are kept as they are (no decoding).
Lines splitLines(std::string_view text);

// Every line followed by one LF, the last included.
std::string joinLinesLf(const Lines& lines);

// The same as joinLinesLf(splitLines(text)), made where the bytes lie:
// every CR LF and lone CR becomes LF, and a last line without a break gets one.
std::string withLfLines(std::string text);

}  // namespace vemra
