// Saving a file so that a failure (full disk, quota) leaves the old file whole.
#pragma once

#include <string>
#include <string_view>

#include "system/TextFile.h"

namespace vemra {

// Writes `bytes` to `path`. A file the user may not write (its mode, ACLs,
// a read-only mount) is refused as an in-place write would be, before
// anything changes. Otherwise the bytes go to a temporary file in the file's
// folder, which is flushed to disk and renamed over the old one, keeping its
// permissions and owner; a symbolic link is kept and the file it leads to is
// replaced in that file's folder. Where renaming would lose something (the
// file has other hard links, its folder takes no new files, the owner cannot
// be kept) the file is written in place, after its new length has been
// reserved, so that a full disk still fails before the old text changes.
// Either way a failure leaves the old file as it was. Failures throw
// FileCreateError ("Unable to create file "%s": %s") or FileWriteError.
void saveFileSafely(const std::string& path, std::string_view bytes);

// The same for lines, each followed by one LF.
void saveLinesSafely(const std::string& path, const Lines& lines);

// The same for the files the program keeps for itself (settings, the word
// list, first.pas, scripts), which may lie where others can write: a link
// into a file the user does not own is refused (FileCreateError) instead of
// written through. The pupil's own documents keep the plain saves above.
void saveProgramFileSafely(const std::string& path, std::string_view bytes);
void saveProgramLinesSafely(const std::string& path, const Lines& lines);

}  // namespace vemra
