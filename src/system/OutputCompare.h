// Whether a program's output matches the expected one, line by line, as school checkers count it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// The lines of an output as they are compared: cut at LF, each without its
// trailing blanks (spaces, tabs) and carriage returns, and without the empty
// lines at the end. So "5 \r\n\r\n" and "5" are the same output, while
// "5" and " 5" or "5 6" and "5  6" are not.
std::vector<std::string_view> comparedLines(std::string_view output);

// The index (from 0) of the first compared line where the two outputs
// differ, one of them having ended counts as a difference; nullopt when they
// are equal.
std::optional<std::size_t> firstDifferentLine(std::string_view expected, std::string_view got);

inline bool sameOutput(std::string_view expected, std::string_view got) { return !firstDifferentLine(expected, got).has_value(); }

}  // namespace vemra
