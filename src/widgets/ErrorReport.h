// The default error report: a modal box with the failure's message, OK to go on, Abort to end.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace vemra::widgets {

class ErrorReport {
public:
    // What the report does with a message. The default shows the modal box.
    using Handler = std::function<void(const std::string& message)>;

    // Reports the exception being handled (call inside a catch block).
    static void reportCurrentException() noexcept;
    static void report(const std::string& message) noexcept;

    // Shows the modal box and waits for the answer; Abort ends the program.
    static void showBox(const std::string& message);

    // Replaces what a report does (tests and start-up before any window use this);
    // returns the previous handler.
    static Handler setHandler(Handler h);
    // Replaces what Abort does (the default quits the program with status 1);
    // returns the previous action, so a new one can run it in turn.
    static std::function<void()> setAbortAction(std::function<void()> a);

    static constexpr const char* kTitle = "Ошибка";
    static constexpr const char* kAbortLabel = "Прервать";
};

}  // namespace vemra::widgets
