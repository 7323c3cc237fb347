// The main window's "Проверить на тестах": the save, then the check of the saved program.
#include "app/TestCheck.h"
#include "app/Unit1.h"

namespace vemra::app {

// Saved first, as the compile commands save, so the tests judge the text
// the pupil sees; a text with no name yet is given one first, or nothing runs.
void TForm1::MenuItem58Click() {
    if (S.OS != "lin") return;
    if (S.FULLFILENAME.empty()) {
        const auto chosen = SaveDialog1.execute(window(), dialogFolder(SaveDialog1));
        if (!chosen) return;
        adoptFileName(*chosen);
    }
    running::SAVE_LIN(S, SynEdit1().lines());
    testCheck_->start(SynEdit1().lines().text());
}

}  // namespace vemra::app
