// Gives the programs a test starts a standard input of its choosing, for as long as the object lives.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace vemra::test {

// Puts a pipe holding `text` (then end of file) in place of this process's
// standard input; every child started meanwhile inherits it, so a program
// run by the stand-in terminal reads `text`, and a script's closing `read p`
// ends at once instead of waiting on whatever the test runner left there.
// The text must fit the pipe's buffer (64 KiB), which is written in full
// before any child runs. The old standard input comes back on destruction.
//
// Identity: not copyable or movable.
class StdinFeed {
public:
    explicit StdinFeed(const std::string& text = "") {
        saved_ = ::fcntl(0, F_DUPFD_CLOEXEC, 3);  // -1 when there was no standard input at all
        // Without one, 0 is free and the pipe could land on it; occupy it first.
        if (saved_ < 0) ::open("/dev/null", O_RDONLY);
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fds[1]);
        ::dup2(fds[0], 0);  // clears close-on-exec on the new 0
        ::close(fds[0]);
    }
    ~StdinFeed() {
        if (saved_ >= 0) {
            ::dup2(saved_, 0);
            ::close(saved_);
        } else {
            ::close(0);
        }
    }
    StdinFeed(const StdinFeed&) = delete;
    StdinFeed& operator=(const StdinFeed&) = delete;
    StdinFeed(StdinFeed&&) = delete;
    StdinFeed& operator=(StdinFeed&&) = delete;

private:
    int saved_ = -1;
};

}  // namespace vemra::test
