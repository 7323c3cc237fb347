// TForm2: the settings dialog.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

class TForm2 : public widgets::Form {
public:
    explicit TForm2(Session& session);

private:
    Session& S;
};

}  // namespace vemra::dialogs
