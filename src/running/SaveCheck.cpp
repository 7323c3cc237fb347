// The check every save runs first, installed by the main window.
#include "running/SaveCheck.h"

#include <utility>

namespace vemra::running {
namespace {

// Process-wide, as there is one main window whose saves it guards.
BeforeSave& current() {
    static BeforeSave check;
    return check;
}

}  // namespace

BeforeSave setBeforeSave(BeforeSave check) { return std::exchange(current(), std::move(check)); }

void checkBeforeSave(const std::string& path, editor::Document& text) {
    if (current()) current()(path, text);
}

}  // namespace vemra::running
