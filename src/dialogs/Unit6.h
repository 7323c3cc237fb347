// TForm6: the Author window, showing the About window's participants.
#pragma once

#include "dialogs/Unit5.h"
#include "system/Session.h"
#include "widgets/Form.h"
#include "widgets/Memo.h"

namespace vemra::dialogs {

class TForm6 : public widgets::Form {
public:
    // `about` is created before this window and outlives it. The session is
    // taken like every window's, though this one keeps nothing of it.
    TForm6(Session& session, TForm5& about);

    widgets::Memo Memo1;

    // Copies the participants' lines of the About window (every activation).
    void FormActivate();

private:
    TForm5& Form5;
};

}  // namespace vemra::dialogs
