// TForm2: the settings dialog (compiler folder, the "-WG" flag, the code page shown) and fpc.ini.
#pragma once

#include <string>
#include <string_view>

#include "system/Session.h"
#include "widgets/CheckBox.h"
#include "widgets/Edit.h"
#include "widgets/FileDialog.h"
#include "widgets/Form.h"
#include "widgets/RadioButton.h"

namespace vemra::dialogs {

// Writes "fpc_path" and "pgui" of section "System" into the settings file at
// `path`, keeping every other line the file held; a missing file is created
// with these two keys. A file this user may not write stays as it is and the
// failure is thrown (FileCreateError, FileWriteError, FileReadError), and so is
// a link into another user's file. A file not there yet starts from `seed`.
void writeSettings(const std::string& path, const std::string& fpcPath, const std::string& pgui, std::string_view seed = {});

class TForm2 : public widgets::Form {
public:
    // Creates the window and runs FormCreate; the session must already hold
    // what start-up read from fpc.ini.
    explicit TForm2(Session& session);

    widgets::RadioButton RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5;
    widgets::Edit Edit1;
    widgets::CheckBox CheckBox1;
    widgets::FileDialog SelectDirectoryDialog1;

    void FormCreate();
    void FormActivate();
    void rbshow2();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button2Click();
    void CheckBox1Change();
    void Button3Click();
    void Button1Click();

private:
    Session& S;
};

}  // namespace vemra::dialogs
