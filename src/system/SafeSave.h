// Saving a file so that a failure (full disk, quota) leaves the old file whole.
#pragma once

#include <string>
#include <string_view>

#include "system/TextFile.h"

namespace vemra {

// Writes `bytes` to `path`. When the file can be replaced without losing what
// the user has, the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old one, keeping its permissions and
// owner; a failure then leaves the old file exactly as it was. Where that is
// impossible (the name is a symbolic link, the file has other hard links, the
// folder takes no new files, the owner cannot be kept) the file is written in
// place, as writeFileBytes does. Failures throw FileCreateError
// ("Unable to create file "%s": %s") or FileWriteError.
void saveFileSafely(const std::string& path, std::string_view bytes);

// The same for lines, each followed by one LF.
void saveLinesSafely(const std::string& path, const Lines& lines);

}  // namespace vemra
