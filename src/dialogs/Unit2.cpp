// TForm2: shows the session's settings, resets the compiler folder and writes fpc.ini.
#include "dialogs/Unit2.h"

#include "system/IniFile.h"
#include "system/Paths.h"
#include "system/ProgramFiles.h"
#include "system/SafeSave.h"
#include "system/Trust.h"
#include "widgets/Signal.h"

namespace vemra::dialogs {
namespace {
constexpr const char* kGui = "-WG";
}

TForm2::TForm2(Session& session)
    : Form(widgets::Layout("unit2"), "Form2"),
      RadioButton1(widget("RadioButton1"), widget("RadioNone")),
      RadioButton2(widget("RadioButton2"), widget("RadioNone")),
      RadioButton3(widget("RadioButton3"), widget("RadioNone2")),
      RadioButton4(widget("RadioButton4"), widget("RadioNone2")),
      RadioButton5(widget("RadioButton5"), widget("RadioNone2")),
      Edit1(widget("Edit1")),
      CheckBox1(widget("CheckBox1")),
      SelectDirectoryDialog1(widgets::FileDialog::Kind::SelectDirectory, "", ""),
      S(session) {
    hideOnClose();
    // "По умолчанию" has no change handler: unchecking it must not clear the folder.
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    CheckBox1.onChange = [this] { CheckBox1Change(); };
    widgets::connectSignal<void(GtkButton*)>(widget("Button2"), "clicked", [this](GtkButton*) { Button2Click(); });
    widgets::connectSignal<void(GtkButton*)>(widget("Button3"), "clicked", [this](GtkButton*) { Button3Click(); });
    widgets::connectSignal<void(GtkButton*)>(widget("Button1"), "clicked", [this](GtkButton*) { Button1Click(); });
    onActivate = [this] { FormActivate(); };
    onEscape([this] { Button1Click(); });
    FormCreate();
}

void TForm2::FormCreate() {
    Edit1.setText(S.FPC_PATH);
    RadioButton1.setChecked(S.FPC_PATH.empty());
    RadioButton2.setChecked(!S.FPC_PATH.empty());
    if (S.PGUI.empty()) CheckBox1.setChecked(false);
    if (S.PGUI == kGui) CheckBox1.setChecked(true);
}

void TForm2::rbshow2() {
    // In this order, so that when several flags are 1 the last one stays checked.
    const std::pair<int32_t, widgets::RadioButton*> order[] = {
        {S.RB_CP866, &RadioButton3}, {S.RB_CP1251, &RadioButton4}, {S.RB_UTF8, &RadioButton5}};
    for (const auto& [flag, button] : order) {
        if (flag == 1) button->setChecked(true);
        if (flag == 0) button->setChecked(false);
    }
    if (S.PGUI.empty()) CheckBox1.setChecked(false);
    if (S.PGUI == kGui) CheckBox1.setChecked(true);
}

void TForm2::FormActivate() {
    rbshow2();
    if (S.PGUI != kGui) CheckBox1.setChecked(false);
}

void TForm2::RadioButton1Click() {
    S.FPC_PATH.clear();
    Edit1.setText("");
}

void TForm2::RadioButton2Click() { S.FPC_PATH = Edit1.text(); }

void TForm2::Button2Click() {
    const auto dir = SelectDirectoryDialog1.execute(window());
    if (!dir) return;
    Edit1.setText(*dir);
    S.FPC_PATH = Edit1.text();
    RadioButton1.setChecked(false);
    RadioButton2.setChecked(true);
}

void TForm2::CheckBox1Change() { S.PGUI = CheckBox1.checked() ? kGui : ""; }

void writeSettings(const std::string& path, const std::string& fpcPath, const std::string& pgui, std::string_view seed) {
    // Never through a link into another user's file; a new file of the
    // user's own starts from the settings the user had (the teacher's).
    refuseForeignLink(path);
    IniFile ini = fileExists(path) || seed.empty() ? IniFile(path) : IniFile::fromText(seed);
    ini.writeString("System", "fpc_path", fpcPath);
    ini.writeString("System", "pgui", pgui);
    // The safe save refuses a file made read-only and replaces the old text
    // whole, so a full disk leaves the old settings readable.
    saveProgramFileSafely(path, ini.text());
}

void TForm2::Button3Click() {
    // On a shared install the user's own fpc.ini takes the change; the
    // program folder's stays the teacher's.
    const ProgramFiles files = ProgramFiles::of(S);
    const std::string path = files.writePath("fpc.ini", ProgramFiles::Kind::Settings);
    std::string seed;
    if (!files.besideProgram() && !fileExists(path))
        seed = readProgramFile(files.readPaths("fpc.ini", ProgramFiles::Kind::Settings)).bytes;
    writeSettings(path, Edit1.text(), CheckBox1.checked() ? kGui : "", seed);
    close();
}

void TForm2::Button1Click() { close(); }

}  // namespace vemra::dialogs
