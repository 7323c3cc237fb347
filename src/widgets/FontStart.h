// Starts fontconfig's set-up on a worker thread, so that it overlaps the rest of start-up.
#pragma once

#include <thread>

namespace vemra::widgets {

// Reading the font configuration is the biggest single cost of showing the
// first text, and it needs nothing from GTK. The program starts it here
// before GTK and waits for it just before the first text is measured. The
// wait must come before Pango's first use: Pango would otherwise start a
// second, duplicate set-up of its own. Identity: owns a running thread.
class FontStart {
public:
    FontStart();
    ~FontStart();
    FontStart(const FontStart&) = delete;
    FontStart& operator=(const FontStart&) = delete;
    FontStart(FontStart&&) = delete;
    FontStart& operator=(FontStart&&) = delete;

    // Returns once the set-up has finished; later calls return at once.
    void wait();

    // The CPU the thread keeps off: the one its maker was on (-1 if unknown).
    int keptOff() const { return keptOff_; }

private:
    int keptOff_ = -1;
    std::thread thread_;
};

}  // namespace vemra::widgets
