// Fuzzes line splitting: any bytes split without crash, no line holds a break,
// and writing the lines back gives the input with every break made one LF.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = vemra::splitLines(text);
    for (const auto& l : lines)
        if (l.find_first_of("\r\n") != std::string::npos) std::abort();

    std::string normalised;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\r') {
            normalised += '\n';
            if (i + 1 < size && text[i + 1] == '\n') ++i;
        } else {
            normalised += text[i];
        }
    }
    if (!normalised.empty() && normalised.back() != '\n') normalised += '\n';
    if (vemra::joinLinesLf(lines) != normalised) std::abort();
    if (vemra::splitLines(vemra::joinLinesLf(lines)) != lines) std::abort();
    return 0;
}
