// Original bytes go through the recovery copies' own writing, then get a name that says what they are.
#include "system/OriginalCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "system/RecoveryCopy.h"

namespace vemra {

std::string keepOriginalCopy(const std::string& fileName, std::string_view bytes, const std::string& tag) {
    // Written as a copy of a text without a file, which is always kept (the
    // file itself still holds these bytes, so a copy named after it would be
    // skipped), and then renamed within the folder, which is the user's alone.
    const std::string written = keepRecoveryCopy("", bytes);
    if (written.empty()) return {};
    const std::string unnamed = recoveryName("");
    if (!written.ends_with(unnamed)) return written;
    const std::string stem = written.substr(0, written.size() - unnamed.size());
    const std::string named = stem + recoveryName(fileName) + "." + tag + "-original";
    if (::rename(written.c_str(), named.c_str()) != 0) {
        // The bytes are safe under the plain name; only the telling name is missing.
        std::fprintf(stderr, "Vemra_lin: %s kept as %s: %s\n", fileName.c_str(), written.c_str(),
                     std::strerror(errno));
        return written;
    }
    return named;
}

}  // namespace vemra
