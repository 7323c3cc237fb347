// The error types every layer raises; the GUI's default error report shows their message.
#pragma once

#include <stdexcept>
#include <string>

namespace vemra {

// Base of every failure the program reports to the user. The message is the
// full text the user sees, already carrying the system's reason.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A file could not be opened for reading or read to its end.
class FileReadError : public Error {
public:
    using Error::Error;
};

// A file could not be created or truncated for writing.
class FileCreateError : public Error {
public:
    using Error::Error;
};

// Writing to an already created file failed (full disk, quota, I/O error).
class FileWriteError : public Error {
public:
    using Error::Error;
};

// An operation on the process's directory or a path failed.
class InOutError : public Error {
public:
    using Error::Error;
};

// An index outside a list's bounds.
class IndexError : public Error {
public:
    using Error::Error;
};

// Starting an external program failed.
class ProcessError : public Error {
public:
    using Error::Error;
};

// Formats "<what>: <strerror(err)>" so every layer words the system's reason alike.
std::string withReason(const std::string& what, int err);

}  // namespace vemra
