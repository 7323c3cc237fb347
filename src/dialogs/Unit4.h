// TForm4: the keyword list dialog.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

class TForm4 : public widgets::Form {
public:
    explicit TForm4(Session& session);

private:
    Session& S;
};

}  // namespace vemra::dialogs
