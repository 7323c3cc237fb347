// Fuzzes the code-page converter: output is valid UTF-8 and keeps every ASCII byte in place.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/CodePage.h"

namespace {

// Judges by shape alone: the lead byte gives the length, so 0xD0 (0xD0 >> 5 is 6) starts two bytes
// and 0xE2 (0xE2 >> 4 is 14) three. A stray continuation byte or a four-byte lead gives 0 and is
// refused.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 0;
        // Must come before the loop below, which reads up to s[i + len - 1].
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (auto cp : {vemra::CodePage::Cp1251, vemra::CodePage::Cp866}) {
        const auto out = vemra::toUtf8(text, cp);
        if (!validUtf8(out)) std::abort();
        // Bytes of a multi-byte UTF-8 sequence are all 0x80 or above, so what is left of the
        // output is real ASCII, and comparing catches a byte lost, added or moved.
        std::string asciiIn, asciiOut;
        for (char c : text)
            if (static_cast<uint8_t>(c) < 0x80) asciiIn += c;
        for (char c : out)
            if (static_cast<uint8_t>(c) < 0x80) asciiOut += c;
        if (asciiIn != asciiOut) std::abort();
    }
    return 0;
}
