// Connects C++ callables to GTK signals; an exception ends the handler and goes to the error report.
#pragma once

#include <glib-object.h>

#include <functional>
#include <type_traits>

#include "widgets/ErrorReport.h"

namespace vemra::widgets {

template <class Sig>
struct Trampoline;

// One trampoline per signal signature: it is the only frame between GTK and
// our handlers, so nothing thrown by a handler ever unwinds through GTK's C code.
template <class R, class... A>
struct Trampoline<R(A...)> {
    using Fn = std::function<R(A...)>;

    static R call(A... args, gpointer data) {
        try {
            return (*static_cast<Fn*>(data))(args...);
        } catch (...) {
            ErrorReport::reportCurrentException();
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }
    static void destroy(gpointer data, GClosure*) { delete static_cast<Fn*>(data); }
};

// Sig is the signal's C signature without the trailing user-data pointer,
// e.g. void(GtkButton*) for "clicked" or gboolean(GtkWidget*, GdkEventKey*)
// for "key-press-event". The callable lives as long as the connection.
template <class Sig, class F>
gulong connectSignal(gpointer instance, const char* signal, F&& f) {
    using T = Trampoline<Sig>;
    auto* fn = new typename T::Fn(std::forward<F>(f));
    return g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(&T::call), fn, &T::destroy, GConnectFlags(0));
}

// A closure calling `f`, for the calls that take a closure rather than a
// signal name (an accelerator group's keys); Sig as for connectSignal.
template <class Sig, class F>
GClosure* makeClosure(F&& f) {
    using T = Trampoline<Sig>;
    auto* fn = new typename T::Fn(std::forward<F>(f));
    return g_cclosure_new(reinterpret_cast<GCallback>(&T::call), fn, &T::destroy);
}

}  // namespace vemra::widgets
