// A full disk for a test: a small file system of its own mounted over a folder, filled to its last block.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace vemra::test {

// Mounts a 64 KB tmpfs over `folder` (made when missing) for as long as it
// lives, and unmounts it after. fill() then leaves no block free, so a write
// below it fails with ENOSPC as on a full disk or a used-up quota, while
// folders and empty files can still be made. Mounting needs root: without
// it, mounted() is false and the test skips.
class FullDisk {
public:
    explicit FullDisk(std::string folder) : folder_(std::move(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Fills what is left with the file `name` in the folder; false when the
    // file system would not fill up.
    bool fill(const std::string& name = "filler") const {
        const int fd = ::open((folder_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string block(4096, 'x');
        ssize_t n = 0;
        while ((n = ::write(fd, block.data(), block.size())) > 0 || (n < 0 && errno == EINTR)) {}
        const bool full = n < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace vemra::test
