// The program's six windows: the main one made at start, each dialog when first opened, all held for the whole run.
#pragma once

#include <memory>

#include "app/OnDemand.h"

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

    // Creates the main window (its creation handler runs before any other
    // window exists) and sets up how each dialog is made: the first time it
    // is reached, since most runs never open most of them and building one
    // costs a start as much as drawing the first screen. The keyword list
    // hands its words to the main window's editor.
    void create(Session& session, StartUp startUp);
    // Closes them in reverse order of creation, as the destructor does.
    void close();

    std::unique_ptr<TForm1> Form1;
    OnDemand<dialogs::TForm2> Form2;
    OnDemand<dialogs::TForm5> Form5;
    OnDemand<dialogs::TForm3> Form3;
    OnDemand<dialogs::TForm4> Form4;
    OnDemand<dialogs::TForm6> Form6;
};

}  // namespace vemra::app
