// Saving the pupil's text.
#include "build/Fun1.h"

#include "system/SafeSave.h"

namespace vemra::build {

void SAVE_LIN(const Session& S, editor::EditorView& SynEdit1) {
    saveFileSafely(S.FULLFILENAME, SynEdit1.lines().text());
    SynEdit1.markAllSaved();
}

}  // namespace vemra::build
