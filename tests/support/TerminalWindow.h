// A real terminal's window driven from a test: found by process id, typed into without input focus, photographed.
#pragma once

#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/GuiHarness.h"
#include "support/ScopedEnvironment.h"
#include "support/RunProgram.h"
#include "support/ToolBin.h"

namespace vemra::test {

// The tests share one X display with other tests running at the same time,
// and no window manager runs there, so the input focus belongs to whichever
// window asked for it last. Keys are therefore never typed "at the focus":
// they are sent to the terminal's own window (xdotool type --window, that is
// XSendEvent), which both terminals accept once told to (see
// prepareEnvironment). Nothing a test types can reach another test's window.
class TerminalWindow {
public:
    // Makes the terminals that programs started from now on open accept sent
    // keys, write UTF-8 with a font that has Cyrillic letters (the scripts'
    // banners are Russian) and, for xterm, log everything they show to
    // `xtermLog`. Resources reach xterm through XENVIRONMENT, a file of its
    // own, so nothing on the shared display changes; GTK 3 terminals take
    // sent keys only through GDK's core device events.
    static void prepareEnvironment(ScopedEnvironment& env, const std::string& resourceFile, const std::string& xtermLog) {
        std::ofstream(resourceFile) << "XTerm*allowSendEvents: true\n"
                                       "XTerm*logging: true\n"
                                       "XTerm*logFile: "
                                    << xtermLog
                                    << "\n"
                                       "XTerm*faceName: Liberation Mono\n"
                                       "XTerm*faceSize: 11\n"
                                       "XTerm*geometry: 90x26\n";
        env.set("XENVIRONMENT", resourceFile);
        env.set("GDK_CORE_DEVICE_EVENTS", "1");
        env.set("NO_AT_BRIDGE", "1");
        env.set("LC_ALL", "C.UTF-8");
    }

    // The visible window of process `pid`, waited for up to `timeoutMs`;
    // an empty object (false) when none came. Tooltips and pop-ups are
    // visible windows of the process too (a pointer another test left over a
    // button shows one), but keys sent there are lost: they are passed over.
    static TerminalWindow ofProcess(pid_t pid, int timeoutMs = 20000) {
        TerminalWindow w;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            const auto r = runProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
            std::istringstream ids(r.out);
            while (ids >> w.id_)
                if (w.id_ != 0 && !isPopUp(w.id_)) return w;
            pump(50);
        } while (std::chrono::steady_clock::now() < until);
        w.id_ = 0;
        return w;
    }

    explicit operator bool() const { return id_ != 0; }
    unsigned long id() const { return id_; }

    // Types `text` ("\n" as Return) into the window. A key that ends the
    // program may close the window before its release is sent; that error
    // of xdotool does not matter and is ignored.
    void type(const std::string& text) const {
        runProgram({"xdotool", "type", "--window", std::to_string(id_), "--delay", "20", text});
    }

    // Whether this window is the last (topmost) child of the root window.
    bool isTopmost() const {
        Display* dpy = gdk_x11_get_default_xdisplay();
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n) || n == 0) return false;
        // Mapped top-level windows only: unmapped ones draw nothing. Another
        // test may destroy its window between the query and the look at it;
        // that error is trapped, or GDK would end the whole test program.
        bool top = false;
        gdk_error_trap_push();
        for (unsigned int i = n; i-- > 0;) {
            XWindowAttributes attrs;
            if (XGetWindowAttributes(dpy, children[i], &attrs) && attrs.map_state == IsViewable) {
                top = children[i] == static_cast<Window>(id_);
                break;
            }
        }
        gdk_flush();
        gdk_error_trap_pop();
        XFree(children);
        return top;
    }

    // Saves what the window shows as PNG. It is raised first, since on the
    // shared display other windows may lie over it, then read from the
    // screen at its place.
    bool saveShot(const std::string& path) const {
        // The terminal may close while it is photographed: a vanished window
        // is a missing picture, never an X error that ends the test program.
        gdk_error_trap_push();
        const bool saved = saveShotUntrapped(path);
        gdk_flush();
        gdk_error_trap_pop();
        return saved;
    }

private:
    // Whether `id` is a window the X server places without a window manager
    // (a tooltip, a menu); one that closes meanwhile counts as one too. It is
    // asked on the display xdotool searched ($DISPLAY, which a test may point
    // at a private server), not necessarily the test's own; GDK's error trap
    // covers every connection of the process.
    static bool isPopUp(unsigned long id) {
        const std::unique_ptr<Display, decltype(&XCloseDisplay)> dpy(XOpenDisplay(nullptr), &XCloseDisplay);
        if (!dpy) return true;
        XWindowAttributes attrs;
        gdk_error_trap_push();
        const Status got = XGetWindowAttributes(dpy.get(), static_cast<Window>(id), &attrs);
        XSync(dpy.get(), False);
        gdk_error_trap_pop();
        return !got || attrs.override_redirect;
    }

    bool saveShotUntrapped(const std::string& path) const {
        GdkWindow* win = gdk_window_foreign_new(static_cast<GdkNativeWindow>(id_));
        if (!win) return false;
        // Other tests share the display and may put their windows on top;
        // take the picture only while this window is the topmost one.
        for (int attempt = 0; attempt < 20; ++attempt) {
            gdk_window_raise(win);
            gdk_flush();
            pump(300);  // the terminal redraws what was covered
            if (isTopmost()) break;
        }
        gint x = 0, y = 0, w = 0, h = 0;
        gdk_window_get_origin(win, &x, &y);
        gdk_drawable_get_size(GDK_DRAWABLE(win), &w, &h);
        g_object_unref(win);
        GdkDrawable* screen = GDK_DRAWABLE(gdk_get_default_root_window());
        GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, screen, nullptr, x, y, 0, 0, w, h);
        if (!shot) return false;
        const gboolean ok = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
        return ok;
    }

    unsigned long id_ = 0;
};

}  // namespace vemra::test
