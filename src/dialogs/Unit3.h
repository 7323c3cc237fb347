// TForm3: the empty window, created and never shown.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

class TForm3 : public widgets::Form {
public:
    explicit TForm3(Session& session);

private:
    Session& S;
};

}  // namespace vemra::dialogs
