// TForm3: the empty window, created and never shown.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

class TForm3 : public widgets::Form {
public:
    // Made like the other windows, from the session, though it keeps nothing of it.
    explicit TForm3(Session& session);
};

}  // namespace vemra::dialogs
