// The write-right check before replacing a file.
#include "system/FileRights.h"

#include <cerrno>
#include <unistd.h>

#include "system/Error.h"

namespace vemra {

void requireWritableIfExists(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) return;
    if (::access(path.c_str(), W_OK) != 0)
        throw FileCreateError(withReason("Unable to create file \"" + path + "\"", errno));
}

}  // namespace vemra
