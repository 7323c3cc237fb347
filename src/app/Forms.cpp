// The window set's lifetime: the windows come in a fixed order and go in the reverse one.
#include "app/Forms.h"

#include <utility>

#include "app/Unit1.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"

namespace vemra::app {

// Members go in reverse order of declaration, which is the creation order.
Forms::Forms() = default;
Forms::~Forms() = default;

void Forms::create(Session& session, StartUp startUp) {
    Form1 = std::make_unique<TForm1>(session, *this, std::move(startUp));
    Session* s = &session;
    Form2.setMaker([s] { return std::make_unique<dialogs::TForm2>(*s); });
    Form5.setMaker([s] { return std::make_unique<dialogs::TForm5>(*s); });
    Form3.setMaker([s] { return std::make_unique<dialogs::TForm3>(*s); });
    Form4.setMaker([this, s] {
        return std::make_unique<dialogs::TForm4>(
            *s, [this](Lines words) { Form1->SynEdit1().setCompletionWords(std::move(words)); },
            [this](const std::string& note) { Form1->setStatusText(note); });
    });
    // The Author window shows the About window's participants: reaching it makes both.
    Form6.setMaker([this, s] { return std::make_unique<dialogs::TForm6>(*s, *Form5); });
}

void Forms::close() {
    Form6.reset();
    Form4.reset();
    Form3.reset();
    Form5.reset();
    Form2.reset();
    Form1.reset();
}

}  // namespace vemra::app
