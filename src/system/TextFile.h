// Text files as lists of lines: bytes kept as they are, LF written after every line.
#pragma once

#include <string>
#include <string_view>

#include "system/LineBreaks.h"

struct stat;

namespace vemra {

// Reads a whole file. Throws FileReadError naming the file and the system's reason.
std::string readFileBytes(const std::string& path);

// Reads what is left of an open file, `st` being its fstat; `path` names it in
// the FileReadError a failed read throws.
std::string readAllBytes(int fd, const struct stat& st, const std::string& path);

// Reads a file as lines (see splitLines).
Lines readLines(const std::string& path);

// Writes bytes to a file, creating it (0666 less the umask) or truncating it.
// Throws FileCreateError ("Unable to create file "%s": %s") when the file cannot
// be opened, FileWriteError when writing or closing fails.
void writeFileBytes(const std::string& path, std::string_view bytes);

// Writes lines, each followed by one LF.
void writeLines(const std::string& path, const Lines& lines);

}  // namespace vemra
