// A full disk for part of a test: a tiny file system of a child process's own, filled to its last block.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemra::test {

// What a child's message starts with when the process may not mount a file
// system of its own (not root, or a container that forbids it).
inline constexpr const char* kNoFullDisk = "no full disk: ";

// For a child process (inChild) only: gives it a mount table of its own with
// a 64 KB tmpfs at `folder`, makes `subfolders` in it (0700), and fills it up,
// so a write below it fails with ENOSPC as on a full disk while creating
// folders and empty files still works. Nothing outside the child sees it, and
// it goes when the child ends.
inline void fullDiskAt(const std::string& folder, const std::vector<std::string>& subfolders = {}) {
    if (::unshare(CLONE_NEWNS) != 0) throw std::runtime_error(kNoFullDisk + std::string("unshare: ") + std::strerror(errno));
    // Our mounts must not reach the parent's table through shared propagation.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        throw std::runtime_error(kNoFullDisk + std::string("private mounts: ") + std::strerror(errno));
    std::filesystem::create_directories(folder);
    if (::mount("vemra-full", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
        throw std::runtime_error(kNoFullDisk + std::string("mount tmpfs: ") + std::strerror(errno));
    for (const std::string& sub : subfolders) {
        std::filesystem::create_directories(folder + "/" + sub);
        ::chmod((folder + "/" + sub).c_str(), 0700);
    }
    const std::string filler = folder + "/.filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("filler: " + std::string(std::strerror(errno)));
    const std::string block(4096, 'x');
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n > 0) continue;
        const int err = errno;
        if (n < 0 && err == EINTR) continue;
        ::close(fd);
        if (n < 0 && err == ENOSPC) return;
        throw std::runtime_error("filling: " + std::string(std::strerror(err)));
    }
}

}  // namespace vemra::test
