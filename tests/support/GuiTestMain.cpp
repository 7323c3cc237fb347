// main() of every GUI test program: starts GTK on the test display and keeps a
// screenshot of the screen for each failed test.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/GuiHarness.h"

namespace {

class ScreenshotOnFailure : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override {
        if (!info.result()->Failed()) return;
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (auto& c : name)
            if (c == '/') c = '_';
        const std::string path = vemra::test::artifactDir() + "/" + name + ".png";
        if (vemra::test::saveScreenshot(path)) std::fprintf(stderr, "screenshot of the failure: %s\n", path.c_str());
    }
};

bool listingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Test discovery runs at build time, where there may be no display.
    const bool listing = listingOnly(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "GUI tests need an X display: run them through the test command, which starts Xvfb\n");
        return 1;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return RUN_ALL_TESTS();
}
