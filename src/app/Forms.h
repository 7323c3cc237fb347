// The program's six windows, created once at start in a fixed order and held for the whole run.
#pragma once

#include <memory>

namespace vemra {
struct Session;
}  // namespace vemra

namespace vemra::dialogs {
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
}  // namespace vemra::dialogs

namespace vemra::app {

class TForm1;
struct StartUp;

// Each window reaches the ones created before it through these references,
// which are set before the window's own creation handler runs.
struct Forms {
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Creates the windows in their order: the main window first (its creation
    // handler runs before the others exist), then the dialogs, the keyword
    // list handing its words to the main window's editor.
    void create(Session& session, StartUp startUp);
    // Closes them in reverse order of creation, as the destructor does.
    void close();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<dialogs::TForm2> Form2;
    std::unique_ptr<dialogs::TForm5> Form5;
    std::unique_ptr<dialogs::TForm3> Form3;
    std::unique_ptr<dialogs::TForm4> Form4;
    std::unique_ptr<dialogs::TForm6> Form6;
};

}  // namespace vemra::app
