// What a file on disk was when the editor last read or wrote it, to notice changes made by others.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vemra {

// Files up to this size are also compared by content at every check, so a
// rewrite that keeps size and time stamp (same second on a coarse file system) is seen.
inline constexpr off_t kSmallFile = 256 * 1024;

// Identity and state of a file, as stat reports them.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;

    // The file as it is now (following links); `exists` is false when there is
    // no such file (or it cannot be looked at, which changes nothing for the editor).
    static FileStamp of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};

// A fast 64-bit digest of a file's bytes (FNV-1a); not for security, only to
// tell a changed file from one merely touched or written back the same.
uint64_t contentHash(std::string_view bytes);

}  // namespace vemra
