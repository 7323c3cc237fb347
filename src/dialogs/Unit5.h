// TForm5: the About window: the version page, the project page and the participants page.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"
#include "widgets/Memo.h"
#include "widgets/PageControl.h"

namespace vemra::dialogs {

class TForm5 : public widgets::Form {
public:
    explicit TForm5(Session& session);

    widgets::PageControl PageControl1;
    widgets::Memo Memo1, Memo2, Memo3;

    // Refills the version page (every activation).
    void FormActivate();

private:
    Session& S;
};

}  // namespace vemra::dialogs
