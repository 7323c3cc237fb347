// The main window's start-up offer of a recovered copy that is newer than the file being opened.
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "app/Unit1.h"
#include "system/RecoveryCopy.h"
#include "widgets/MessageBox.h"

namespace vemra::app {

namespace {

std::string localTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    tm local{};
    ::localtime_r(&st.st_mtime, &local);
    char buf[64];
    return std::string(buf, std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local));
}

// "строка 3: writeln(x)" for the first line the copy has otherwise than `text`.
std::string firstDifference(const Lines& copy, const Lines& text) {
    size_t i = 0;
    while (i < copy.size() && i < text.size() && copy[i] == text[i]) ++i;
    const std::string line = i < copy.size() ? copy[i] : std::string("(строки после неё удалены)");
    return "строка " + std::to_string(i + 1) + ": " + line;
}

}  // namespace

void TForm1::offerRecoveredCopy() {
    const std::string copy = copyToOffer(S.FULLFILENAME);
    if (copy.empty()) return;
    Lines copyLines;
    try {
        copyLines = readLines(copy);
    } catch (const std::exception&) {
        return;
    }
    // Asked once: whatever the answer, this copy is not offered again.
    markOffered(copy);
    Lines current;
    for (int64_t i = 0; i < SynEdit1().lines().lineCount(); ++i)
        current.emplace_back(SynEdit1().lines().lineText(editor::Line(i)));
    const std::string about = S.FULLFILENAME.empty() ? std::string("текста без имени") : "файла " + S.FULLFILENAME;
    const std::string question = "Найдена несохранённая копия " + about + " от " + localTime(copy) + ".\nПервая отличающаяся " +
                                 firstDifference(copyLines, current) + "\n\nКопия лежит в " + copy.substr(0, copy.rfind('/')) +
                                 ".";
    const int answer = widgets::askChoice(window(), question, {"Восстановить", "Удалить копию"});
    if (answer == 0) replaceText(std::move(copyLines), editor::ChangeState::Modified);
    else if (answer == 1) ::unlink(copy.c_str());
}

}  // namespace vemra::app
