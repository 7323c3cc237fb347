// A file's bytes as they were before the editor converted them, kept beside the recovery copies.
#pragma once

#include <string>
#include <string_view>

namespace vemra {

// Keeps `bytes` (the file `fileName` as read) in the recovery folder as
// "<time>_<name>.<tag>-original", e.g. "2026-12-16_09-40-12.123456_lab3.pas.cp1251-original",
// so a teacher looking for an old task file finds it by its name and sees
// what it was. Returns the copy's path; empty for a file of blanks only,
// which is not worth a copy. Throws Error when the copy cannot be written.
std::string keepOriginalCopy(const std::string& fileName, std::string_view bytes, const std::string& tag);

}  // namespace vemra
