// Private temporary folders made with mkdtemp and removed without following links.
#include "system/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "system/Error.h"

namespace vemra {

ScratchFolder::ScratchFolder(const std::string& root, const std::string& prefix) {
    std::string pattern = root + "/" + prefix + "XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so it gets a writable copy; the
    // string's range carries no terminator, hence the added NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw InOutError(withReason("Cannot create a temporary folder in " + root, errno));
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    // With an error code, remove_all reports a failed deletion instead of throwing it out of the
    // destructor, which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::defaultRoot() {
    const char* tmp = std::getenv("TMPDIR");
    if (!tmp || tmp[0] != '/') return "/tmp";
    // One character outside the set rejects the whole value: "/tmp/a b" gives "/tmp".
    for (const char* c = tmp; *c; ++c) {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                           *c == '/' || *c == '.' || *c == '_' || *c == '-' || *c == '+';
        if (!plain) return "/tmp";
    }
    return tmp;
}

}  // namespace vemra
