// The self-pipe: pipe2 with close-on-exec and no blocking, one byte a poke.
#include "system/SelfPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vemra {

SelfPipe::SelfPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = UniqueFd(ends[0]);
    write_ = UniqueFd(ends[1]);
}

void SelfPipe::poke() const noexcept {
    const int saved = errno;
    const char byte = 'q';
    // A full pipe already holds a byte the loop has still to read.
    [[maybe_unused]] const ssize_t n = ::write(write_.get(), &byte, 1);
    errno = saved;
}

void SelfPipe::drain() const noexcept {
    char byte;
    while (::read(read_.get(), &byte, 1) == 1) {}
}

}  // namespace vemra
