// TForm6: the Author window.
#pragma once

#include "system/Session.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

class TForm6 : public widgets::Form {
public:
    explicit TForm6(Session& session);

private:
    Session& S;
};

}  // namespace vemra::dialogs
