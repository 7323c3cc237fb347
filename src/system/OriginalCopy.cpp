// Original bytes go through the recovery copies' own writing, under a name that says what they are.
#include "system/OriginalCopy.h"

#include "system/RecoveryCopy.h"

namespace vemra {

std::string keepOriginalCopy(const std::string& fileName, std::string_view bytes, const std::string& tag) {
    // The file itself still holds these bytes, so they are kept whatever it
    // holds; only blanks are not worth a copy.
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    return writeNewCopy(fileName, bytes, "." + tag + std::string(kOriginalCopyEnding));
}

}  // namespace vemra
