// The build, run and save routines shared by the main window's commands.
#pragma once

#include "editor/view/EditorView.h"
#include "system/Session.h"

namespace vemra::build {

// Writes the editor's lines to FULLFILENAME, each followed by LF, then marks
// every line as saved. A failure leaves the file on disk as it was (see
// saveLinesSafely) and is passed on with the system's reason.
void SAVE_LIN(const Session& S, editor::EditorView& SynEdit1);

}  // namespace vemra::build
