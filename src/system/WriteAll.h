// Writing every byte to a descriptor, and creating a new file that holds given bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "system/TextPieces.h"

namespace vemra {

// Writes all `size` bytes, retrying after signals and short writes. Returns 0,
// or the system's reason (EIO when write() makes no progress). Neither throws
// nor allocates, so a signal handler may use it.
int writeAllBytes(int fd, const char* data, size_t size) noexcept;

// writeAllBytes, throwing FileWriteError that names `path` on failure.
void writeAll(int fd, std::string_view bytes, const std::string& path);

// Creates `path` with `mode` (before the umask), writes `bytes` and closes it.
// The name must be new: an existing file or a link there is never written
// through, and false is returned. Throws FileCreateError when the file cannot
// be made and FileWriteError when it cannot be filled; a failure leaves no
// part of the file behind.
// The pieces are written one after the other, never joined in memory.
bool createNewFile(const std::string& path, TextPieces bytes, mode_t mode);

}  // namespace vemra
