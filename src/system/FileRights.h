// Whether this user may change an existing file, asked before a save that would replace it.
#pragma once

#include <string>

namespace vemra {

// Throws FileCreateError ("Unable to create file "%s": %s") when `path` names
// an existing file that this user has no right to write. A save by renaming a
// new file over the old one needs only the folder's rights, so without this a
// file made read-only on purpose (settings a teacher locked) would be replaced.
// A missing file passes: creating it is the save's own business.
void requireWritableIfExists(const std::string& path);

}  // namespace vemra
