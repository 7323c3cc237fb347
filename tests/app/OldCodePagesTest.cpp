// Old task files in CP1251 and CP866 open readable by every way in, keep their bytes on the first save, and Undo shows them as read.
#include <algorithm>

#include "MainWindowFixture.h"
#include "support/Encoded.h"

namespace vemra::app {
namespace {

namespace fs = std::filesystem;
using namespace vemra::test;
using test::TempDir;
using Text = std::vector<std::string>;

const std::string kTask =
    "{ Задача 5. Найти сумму чётных чисел }\r\n"
    "program chet;\r\n"
    "var i, s: integer;\r\n"
    "begin\r\n"
    "  s := 0; // сумма\r\n"
    "  for i := 1 to 100 do if i mod 2 = 0 then s := s + i;\r\n"
    "  writeln('Сумма чётных: ', s);\r\n"
    "end.\r\n";

// The copies in the recovery folder whose names end with `suffix`.
std::vector<fs::path> copiesEndingWith(const std::string& folder, const std::string& suffix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().ends_with(suffix)) out.push_back(e.path());
    return out;
}

struct OldCodePagesTest : MainWindowTest {
    std::string status() { return form().StatusBar1().simpleText(); }
    void save() { clickButton(form().widget("SpeedButton4")); }
};

TEST_F(OldCodePagesTest, EveryWayInShowsTheTextInUtf8AndTheFirstSaveKeepsTheOriginal) {
    const Text shown = splitLines(kTask);
    const struct Case {
        const char* way;
        const char* codePage;
        std::string fileName;
    } cases[] = {
        {"command line", "CP1251", "work/lab5.pas"},
        {"Открыть", "CP866", "work/dos task.pas"},
        {"first.pas", "CP1251", "prog dir/first.pas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + ", " + c.codePage);
        const std::string bytes = encoded(kTask, c.codePage);
        const std::string file = dir.write(c.fileName, bytes);
        const std::string way = c.way;
        if (way == "command line") {
            start(file);
        } else {
            start();
            if (way == "Открыть") {
                answerFileDialog(file);
                activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
            } else {
                clickButton(form().widget("SpeedButton12"));
            }
        }
        EXPECT_EQ(text(), shown);
        EXPECT_EQ(status(), "Файл в кодировке " + std::string(c.codePage) + " показан в UTF-8; сохранение запишет UTF-8");

        // Undo shows the bytes as read; Redo the conversion again.
        activateMenu(form().MainMenu1(), {"Правка", "Отменить"});
        EXPECT_EQ(text(), splitLines(bytes));
        sendKey(editorArea(), GDK_KEY_Z, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
        EXPECT_EQ(text(), shown);

        // The first save keeps the bytes as they were, named after the file
        // and the code page, then writes UTF-8; later saves add nothing.
        std::string tag = c.codePage;
        std::transform(tag.begin(), tag.end(), tag.begin(), ::tolower);
        const std::string suffix = fs::path(file).filename().string() + "." + tag + "-original";
        save();
        EXPECT_EQ(TempDir::read(file), joinLinesLf(shown));
        auto originals = copiesEndingWith(recoveredDir(), suffix);
        ASSERT_EQ(originals.size(), 1u);
        EXPECT_EQ(TempDir::read(originals[0].string()), bytes);
        typeText(editorArea(), "x");
        save();
        EXPECT_EQ(copiesEndingWith(recoveredDir(), suffix).size(), 1u);
        EXPECT_TRUE(errors.empty()) << errors.front();
        closeWindows();
    }
}

TEST_F(OldCodePagesTest, UnknownBytesAndUtf8OpenAsTheyAre) {
    const std::string latin1 = encoded("Grüße aus München\nprogram p;\n", "ISO-8859-1");
    std::string brokenUtf8 = "// Привет\n";
    brokenUtf8.insert(4, 1, '\xFF');
    // Opened after an old task file, whose note must not stay.
    start(dir.write("work/old.pas", encoded(kTask, "CP866")));
    EXPECT_NE(status(), "");
    int n = 0;
    for (const std::string& bytes : {latin1, brokenUtf8, std::string("// Привет, мир\nbegin end.\n")}) {
        const std::string file = dir.write("work/as-is" + std::to_string(++n) + ".pas", bytes);
        answerFileDialog(file);
        activateMenu(form().MainMenu1(), {"Файл", "Открыть"});
        EXPECT_EQ(text(), splitLines(bytes));
        EXPECT_EQ(status(), "");
        // Saved back unchanged where untouched, and no original is kept.
        save();
        EXPECT_EQ(TempDir::read(file), bytes);
        EXPECT_TRUE(copiesEndingWith(recoveredDir(), "-original").empty());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vemra::app
