// A file written from a signal handler: names prepared in fixed buffers beforehand, then async-signal-safe calls only.
#pragma once

#include <limits.h>

#include <cstddef>
#include <string>

#include "system/UniqueFd.h"

namespace vemra {

// A file's name and the name of the temporary written first beside it
// ("<its folder>/<tempName>"), as C strings ready for the kernel. Prepared
// while allocation is still allowed; read by a handler that may not allocate.
struct SignalSafePath {
    char path[PATH_MAX] = {};
    char temp[PATH_MAX] = {};

    // A name too long for the buffers leaves both empty: writing there fails.
    void prepare(const std::string& name, const char* tempName) noexcept;
    bool empty() const noexcept { return !path[0] || !temp[0]; }
};

// Writes one file when nothing of the program can be trusted any more: no
// allocation, no lock, no stdio; only mkdir, lstat, open, write, close,
// unlink and rename. The folders of the path are made (mode 0700) and must
// then be a real folder of this user that others cannot enter (one in /tmp
// may have been made by someone else first). The bytes go to the temporary
// (0600, never through a link), which is renamed over the path only once all
// of them are written and closed, so a failure, or a second fault while the
// bytes are gathered, leaves the file there before in place.
//
// The bytes are gathered in one static buffer and written in large pieces:
// one such file is written at a time.
class SignalSafeFile {
public:
    explicit SignalSafeFile(const SignalSafePath& where) noexcept;
    // Without commit(), the temporary is closed and removed.
    ~SignalSafeFile();
    SignalSafeFile(const SignalSafeFile&) = delete;
    SignalSafeFile& operator=(const SignalSafeFile&) = delete;

    // False when the folder is not fit or the temporary could not be made.
    bool isOpen() const noexcept { return static_cast<bool>(fd_); }
    // False once a write failed; what is put after that is dropped.
    bool ok() const noexcept { return isOpen() && ok_; }
    void put(const char* data, size_t size) noexcept;
    // Writes what is gathered, closes the temporary and renames it over the
    // path; true when every step succeeded.
    bool commit() noexcept;

private:
    void flush() noexcept;

    const SignalSafePath& where_;
    UniqueFd fd_;
    size_t used_ = 0;
    bool ok_ = true;
};

}  // namespace vemra
