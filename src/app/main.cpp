// Program entry: starts GTK, creates the main window (the dialogs come when first opened) and runs the event loop.
#include <gtk/gtk.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <exception>
#include <utility>

#include "app/CrashCopy.h"
#include "app/EndingSignals.h"
#include "app/Forms.h"
#include "app/Unit1.h"
#include "system/Session.h"
#include "system/StartCpu.h"
#include "system/StartMark.h"
#include "widgets/FontStart.h"
#include "widgets/StartStages.h"

int main(int argc, char** argv) {
    using namespace vemra;
    // The start-up stages, marked on standard error for the start-up timing
    // when VEMRA_TRACE_START is set; the layout and editor are marked as the
    // main window is made.
    startMark("main");
    try {
        // Started first: the font set-up runs while GTK starts and the main
        // window is built, and is waited for just before its first text.
        widgets::FontStart fonts;
        // The rest of the start stays on the CPU the font thread keeps off,
        // until the first screen is painted.
        StartCpu startCpu(fonts.keptOff());
        gtk_init(&argc, &argv);
        startMark("gtk");
        Session session;
        app::Forms forms;
        app::EndingSignals endings([&forms] {
            if (!forms.Form1) return;
            forms.Form1->keepDroppedText();
            forms.Form1->recovery().flush();
            forms.Form1->liveCheck().stopNow();
        });
        // A crash writes the text from its handler; the display going away
        // makes GTK end the program with exit(), and the text is written then.
        app::CrashCopy::installHandlers();
        std::atexit([] { app::CrashCopy::writeNow(); });
        // The main window comes first: its creation handler runs before the
        // other windows exist, and closing it ends the program.
        app::StartUp startUp;
        startUp.argument = argc > 1 ? argv[1] : "";
        startUp.beforeFirstText = [&fonts] { fonts.wait(); };
        forms.create(session, std::move(startUp));
        startMark("windows");
        widgets::markStartStages(GTK_WIDGET(forms.Form1->window()));
        // For start-up timing: end the moment the main window is on the screen.
        if (std::getenv("VEMRA_QUIT_WHEN_MAPPED"))
            g_signal_connect(forms.Form1->window(), "map-event",
                             G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { _exit(0); }), nullptr);
        // For CPU timing: end once the first screen is drawn (the editor is
        // drawn in the same pass as the window) and the work the start left
        // for idle moments (the stale check folders' sweep) is done. The
        // first compiler check waits for a pause after the text was loaded,
        // so it is later.
        if (std::getenv("VEMRA_QUIT_WHEN_IDLE"))
            g_signal_connect(forms.Form1->window(), "expose-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                                 g_idle_add_full(
                                     G_PRIORITY_LOW + 1, [](gpointer) -> gboolean { _exit(0); }, nullptr, nullptr);
                                 return FALSE;
                             }),
                             nullptr);
        // The hold on one CPU ends with the first screen painted; a window that
        // is never drawn (started minimised) lets go after two seconds all the
        // same, so that the program's own threads do not stay on one CPU. A
        // check or pupil's program started before then ends the hold itself.
        g_signal_connect_after(forms.Form1->window(), "expose-event",
                               G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer data) -> gboolean {
                                   static_cast<StartCpu*>(data)->release();
                                   g_signal_handlers_disconnect_matched(w, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
                                   return FALSE;
                               }),
                               &startCpu);
        g_timeout_add_seconds(
            2,
            [](gpointer data) -> gboolean {
                static_cast<StartCpu*>(data)->release();
                return G_SOURCE_REMOVE;
            },
            &startCpu);
        gtk_widget_show(GTK_WIDGET(forms.Form1->window()));
        startMark("shown");
        forms.Form1->SynEdit1().grabFocus();
        // A copy a crash or a kill left behind is offered once the window is up.
        g_idle_add(
            [](gpointer data) -> gboolean {
                auto& f = *static_cast<app::Forms*>(data);
                if (f.Form1) f.Form1->offerRecoveredCopy();
                return G_SOURCE_REMOVE;
            },
            &forms);
        gtk_main();
        return 0;
    } catch (const std::exception& e) {
        // Only a program that cannot build its windows ends up here.
        std::fprintf(stderr, "Vemra_lin: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Vemra_lin: unknown error\n");
    }
    return 1;
}
