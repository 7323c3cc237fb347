// TForm5: the About window.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

class TForm5 : public widgets::Form {
public:
    explicit TForm5(Session& session);

private:
    Session& S;
};

}  // namespace vemra::dialogs
