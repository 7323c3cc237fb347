// The letters of Pascal identifiers, and ASCII lower case, for telling what a file or a text is.
#pragma once

#include <string>
#include <string_view>

namespace vemra {

inline bool isIdentifierChar(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (!first && c >= '0' && c <= '9');
}

inline std::string asciiLowered(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace vemra
