// The main window: building it from its layout, pictures, shortcuts and the wiring of every control.
#include "app/Unit1.h"

#include <gdk/gdkkeysyms.h>

#include <utility>

#include "app/Forms.h"
#include "running/SaveCheck.h"
#include "system/StartMark.h"
#include "app/TestCheck.h"
#include "widgets/ErrorReport.h"
#include "widgets/KeypadShortcutLabel.h"
#include "widgets/Resources.h"
#include "widgets/Signal.h"

namespace vemra::app {

using widgets::connectSignal;

namespace {

// Pairs a control's id with a place in a picture list. The list is not named here: toolbar rows
// index ImageList1, menu rows ImageList2, so the same number means different pictures in the two
// tables.
struct Picture {
    const char* control;
    size_t index;
};

// Pictures of the toolbar's buttons, by their place in the 25 x 25 list.
constexpr Picture kToolbarPictures[] = {
    {"SpeedButton12", 13}, {"SpeedButton5", 4},  {"SpeedButton6", 5},  {"SpeedButton4", 3},
    {"SpeedButton3", 2},   {"SpeedButton9", 11}, {"SpeedButton11", 0}, {"SpeedButton8", 12},
    {"SpeedButton10", 7},  {"SpeedButton2", 1},  {"SpeedButton1", 0},  {"SpeedButton7", 6},
};

// Pictures of the menu entries, by their place in the 16 x 16 list.
constexpr Picture kMenuPictures[] = {
    {"MenuItem52", 25},
    {"MenuItem22", 14},
    {"MenuItem23", 17},
    {"MenuItem24", 16},
    {"MenuItem25", 15},
    {"MenuItem53", 24},
    {"MenuItem26", 5},
    {"MenuItem27", 3},
    {"MenuItem28", 6},
    {"MenuItem29", 0},
    {"MenuItem30", 2},
    {"MenuItem33", 12},
    {"MenuItem34", 9},
    {"MenuItem48", 19},
    {"MenuItem47", 19},
    {"MenuItem41", 19},
    {"MenuItem42", 19},
    {"MenuItem57", 19},
    {"MenuItem43", 19},
    {"MenuItem44", 19},
    {"MenuItem55", 19},
    {"MenuItem56", 19},
    {"MenuItem31", 10},
    {"MenuItem32", 20},
    {"MenuItem39", 1},
    {"MenuItem46", 7},
    {"MenuItem35", 13},
    {"MenuItem15", 26},
    {"MenuItem49", 21},
    {"MenuItem54", 28},
    {"MenuItem50", 22},
    {"MenuItem51", 23},
    {"MenuItem38", 27},
    {"MenuItem37", 18},
    // the editor's pop-up menu
    {"MenuItem1", 6},
    {"MenuItem2", 0},
    {"MenuItem3", 2},
    {"MenuItem4", 12},
    {"MenuItem5", 9},
    {"MenuItem6", 5},
    {"MenuItem7", 3},
    {"MenuItem13", 10},
    {"MenuItem14", 20},
    {"MenuItem11", 8},
    {"MenuItem45", 7},
    {"MenuItem8", 4},
    // "Проверить на тестах", in the "Запуск" menu and in the pop-up
    {"MenuItem58", 26},
    {"MenuItem59", 26},
};

// The menu bar's entries; the menu of each is named after it plus "Menu".
constexpr const char* kMenuBarEntries[] = {"MenuItem17", "MenuItem18", "MenuItem40", "MenuItem19", "MenuItem20", "MenuItem21"};

// One accelerator of a menu entry. The item must be in the "menus" layout, since that is where
// ensureMenus() looks it up.
struct Shortcut {
    const char* item;
    guint key;
    GdkModifierType mods;
    bool keypad = false;  // shown as "Num +", since only the keypad's key works
};

// The keyboard shortcuts of the menus.
constexpr Shortcut kShortcuts[] = {
    {"MenuItem31", GDK_KEY_F8, GdkModifierType(0)},
    {"MenuItem32", GDK_KEY_F8, GDK_CONTROL_MASK},
    {"MenuItem39", GDK_KEY_F5, GdkModifierType(0)},
    {"MenuItem46", GDK_KEY_F5, GDK_CONTROL_MASK},
    {"MenuItem58", GDK_KEY_F9, GDK_CONTROL_MASK},
    {"MenuItem24", GDK_KEY_s, GDK_CONTROL_MASK},
    {"MenuItem23", GDK_KEY_o, GDK_CONTROL_MASK},
    {"MenuItem60", GDK_KEY_f, GDK_CONTROL_MASK},
    {"MenuItem61", GDK_KEY_h, GDK_CONTROL_MASK},
    {"MenuItem62", GDK_KEY_g, GDK_CONTROL_MASK},
    {"MenuItem50", GDK_KEY_KP_Add, GDK_CONTROL_MASK, true},
    {"MenuItem51", GDK_KEY_KP_Subtract, GDK_CONTROL_MASK, true},
};

using Handler = void (TForm1::*)();

// Shortcuts without a menu entry: the window's own, bound to a handler.
struct WindowKey {
    guint key;
    GdkModifierType mods;
    void (TForm1::*handler)();
};

constexpr WindowKey kWindowKeys[] = {
    {GDK_KEY_F3, GdkModifierType(0), &TForm1::findNext},
    {GDK_KEY_F3, GDK_SHIFT_MASK, &TForm1::findPrevious},
};

struct Wire {
    const char* control;
    const char* meaning;  // what the control does, since its name does not say
    Handler handler;
};

// Every control of the window, what it does, and the handler it calls: tool
// buttons and buttons on "clicked", menu entries on "activate".
constexpr Wire kWiring[] = {
    {"SpeedButton12", "first.pas", &TForm1::SpeedButton12Click},
    {"MenuItem52", "first.pas", &TForm1::SpeedButton12Click},
    {"SpeedButton5", "new text from the template", &TForm1::SpeedButton5Click},
    {"MenuItem22", "new text from the template", &TForm1::SpeedButton5Click},
    {"SpeedButton6", "open", &TForm1::SpeedButton6Click},
    {"MenuItem23", "open", &TForm1::SpeedButton6Click},
    {"SpeedButton4", "save", &TForm1::SpeedButton4Click},
    {"MenuItem24", "save", &TForm1::SpeedButton4Click},
    {"SpeedButton3", "save as", &TForm1::SpeedButton3Click},
    {"MenuItem25", "save as", &TForm1::SpeedButton3Click},
    {"MenuItem53", "close the program", &TForm1::MenuItem53Click},
    {"MenuItem26", "undo", &TForm1::MenuItem6Click},
    {"MenuItem6", "undo (pop-up)", &TForm1::MenuItem6Click},
    {"MenuItem27", "redo", &TForm1::MenuItem7Click},
    {"MenuItem7", "redo (pop-up)", &TForm1::MenuItem7Click},
    {"MenuItem28", "cut", &TForm1::MenuItem1Click},
    {"MenuItem1", "cut (pop-up)", &TForm1::MenuItem1Click},
    {"MenuItem29", "copy", &TForm1::MenuItem2Click},
    {"MenuItem2", "copy (pop-up)", &TForm1::MenuItem2Click},
    {"MenuItem30", "paste", &TForm1::MenuItem3Click},
    {"MenuItem3", "paste (pop-up)", &TForm1::MenuItem3Click},
    {"MenuItem33", "delete the selection", &TForm1::MenuItem4Click},
    {"MenuItem4", "delete the selection (pop-up)", &TForm1::MenuItem4Click},
    {"MenuItem34", "select all", &TForm1::MenuItem5Click},
    {"MenuItem60", "find (Ctrl+F)", &TForm1::MenuItem60Click},
    {"MenuItem61", "replace (Ctrl+H)", &TForm1::MenuItem61Click},
    {"MenuItem62", "go to line (Ctrl+G)", &TForm1::MenuItem62Click},
    {"MenuItem5", "select all (pop-up)", &TForm1::MenuItem5Click},
    {"MenuItem48", "insert a program skeleton", &TForm1::MenuItem48Click},
    {"MenuItem47", "insert begin end", &TForm1::MenuItem47Click},
    {"MenuItem41", "insert if", &TForm1::MenuItem41Click},
    {"MenuItem42", "insert if else", &TForm1::MenuItem42Click},
    {"MenuItem57", "insert case", &TForm1::MenuItem57Click},
    {"MenuItem43", "insert a for loop", &TForm1::MenuItem43Click},
    {"MenuItem44", "insert a while loop", &TForm1::MenuItem44Click},
    {"MenuItem55", "insert a repeat loop", &TForm1::MenuItem55Click},
    {"MenuItem56", "insert an array", &TForm1::MenuItem56Click},
    {"MenuItem8", "insert the wait for Enter (pop-up)", &TForm1::MenuItem8Click},
    {"MenuItem31", "compile (F8)", &TForm1::SpeedButton1Click},
    {"MenuItem13", "compile (pop-up)", &TForm1::SpeedButton1Click},
    {"SpeedButton1", "compile (hidden button)", &TForm1::SpeedButton1Click},
    {"SpeedButton11", "compile, failures kept quiet", &TForm1::SpeedButton11Click},
    {"MenuItem39", "run (F5)", &TForm1::SpeedButton2Click},
    {"MenuItem11", "run (pop-up)", &TForm1::SpeedButton2Click},
    {"SpeedButton2", "run", &TForm1::SpeedButton2Click},
    {"SpeedButton7", "compile, then run (hidden)", &TForm1::SpeedButton7Click},
    {"MenuItem32", "compile and run by script (Ctrl+F8)", &TForm1::SpeedButton8Click},
    {"MenuItem14", "compile and run by script (pop-up)", &TForm1::SpeedButton8Click},
    {"SpeedButton8", "compile and run by script", &TForm1::SpeedButton8Click},
    {"MenuItem46", "run by script (Ctrl+F5)", &TForm1::MenuItem46Click},
    {"MenuItem45", "run by script (pop-up)", &TForm1::MenuItem46Click},
    {"SpeedButton10", "run by script", &TForm1::MenuItem46Click},
    {"MenuItem58", "check against the tests (Ctrl+F9)", &TForm1::MenuItem58Click},
    {"MenuItem59", "check against the tests (pop-up)", &TForm1::MenuItem58Click},
    {"SpeedButton9", "settings", &TForm1::SpeedButton9Click},
    {"MenuItem35", "settings", &TForm1::SpeedButton9Click},
    {"MenuItem15", "keyword list", &TForm1::MenuItem15Click},
    {"MenuItem49", "desktop launcher", &TForm1::MenuItem49Click},
    {"MenuItem54", "export as HTML", &TForm1::MenuItem54Click},
    {"Button4", "font larger (F+)", &TForm1::Button4Click},
    {"MenuItem50", "font larger (Ctrl+Num +)", &TForm1::Button4Click},
    {"Button5", "font smaller (F-)", &TForm1::Button5Click},
    {"MenuItem51", "font smaller (Ctrl+Num -)", &TForm1::Button5Click},
    {"Button1", "reload the file read as CP1251 (hidden)", &TForm1::Button1Click},
    {"Button2", "reload the file read as CP866 (hidden)", &TForm1::Button2Click},
    {"Button3", "reload the file as it is (hidden)", &TForm1::Button3Click},
    {"MenuItem38", "About", &TForm1::MenuItem38Click},
    {"MenuItem37", "Author", &TForm1::MenuItem37Click},
};

// Whether a key press may be a menu's shortcut, a mnemonic or the key that
// opens the menu bar: only those need the menus built, so typing text never
// pays for them.
bool mayReachTheMenus(const GdkEventKey* e) {
    if (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK)) return true;
    return (e->keyval >= GDK_KEY_F1 && e->keyval <= GDK_KEY_F35) || e->keyval == GDK_KEY_Menu;
}

}  // namespace

TForm1::TForm1(Session& session, Forms& forms, StartUp startUp)
    : Form(widgets::Layout("main"), "Form1"),
      RadioButton1(widget("RadioButton1"), widget("RadioNone")),
      RadioButton2(widget("RadioButton2"), widget("RadioNone")),
      RadioButton3(widget("RadioButton3"), widget("RadioNone")),
      OpenDialog1(widgets::FileDialog::Kind::Open, "Файлы pascal (*.pas) |*.pas", ".pas"),
      SaveDialog1(widgets::FileDialog::Kind::Save, "Файлы pascal (*.pas)|*.pas", ".pas"),
      SaveDialog_html(widgets::FileDialog::Kind::Save, "Файлы (*.html)|*.html", "", "File_export.html"),
      S(session),
      forms_(forms),
      startUp_(std::move(startUp)),
      ImageList1("/vemra/icons/toolbar/"),
      StatusBar1_(widget("StatusBar1")),
      accels_(widgets::GObjectRef<GtkAccelGroup>::adopt(gtk_accel_group_new())),
      ProcessUTF8_1(*startUp_.terminals),
      ProcessUTF8_2(*startUp_.terminals),
      ProcessUTF8_3(*startUp_.terminals) {
    OpenDialog1.setTitle("Открыть");
    SaveDialog1.setTitle("Сохранить как");
    SaveDialog_html.setTitle("Экспорт в html");
    try {
        startFolder_ = currentDir();
    } catch (const std::exception&) {
        // A start folder that is gone: the dialogs then open where GTK likes.
    }
    startMark("layout");
    gtk_window_add_accel_group(window(), accels_.get());
    // Pictures first: they need no font, so they are made while the font
    // set-up still runs on its thread.
    gtk_window_set_icon(window(), widgets::Resources::picture("/vemra/icons/vemra.png").get());
    buildToolbar();
    // The editor measures its font as it is made: the first text of the window.
    startUp_.beforeFirstText();
    SynEdit1_ = std::make_unique<editor::EditorView>(text_);
    startMark("editor");
    GtkWidget* panel2 = widget("Panel2Box");
    gtk_box_pack_start(GTK_BOX(panel2), SynEdit1_->widget(), TRUE, TRUE, 0);
    gtk_widget_set_name(SynEdit1_->widget(), "SynEdit1");
    for (const auto& k : kWindowKeys) {
        const auto handler = k.handler;
        gtk_accel_group_connect(accels_.get(), k.key, k.mods, GtkAccelFlags(0),
                                widgets::makeClosure<gboolean(GtkAccelGroup*, GObject*, guint, GdkModifierType)>(
                                    [this, handler](GtkAccelGroup*, GObject*, guint, GdkModifierType) -> gboolean {
                                        (this->*handler)();
                                        return TRUE;
                                    }));
    }
    SynEdit1_->setPopupMenu([this] { return PopupMenu1(); });
    originFollower_.restored = [this] {
        S.FULLFILENAME = SynEdit1().lines().origin();
        setCaption(S.FULLFILENAME.empty() ? S.PR_PATH_DIR : S.FULLFILENAME);
    };
    SynEdit1_->lines().addListener(&originFollower_);
    wire();
    // GtkWindow handles shortcuts after the handlers connected here have run.
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(window(), "key-press-event",
                                                      [this](GtkWidget*, GdkEventKey* e) -> gboolean {
                                                          if (waiting_)
                                                              return TRUE;  // neither the shortcuts nor the editor see it
                                                          if (mayReachTheMenus(e)) ensureMenus();
                                                          return FALSE;
                                                      });
    connectSignal<gboolean(GtkWidget*, GdkEventButton*)>(Form::widget("MainMenu1"), "button-press-event",
                                                         [this](GtkWidget*, GdkEventButton*) {
                                                             ensureMenus();
                                                             return FALSE;
                                                         });
    gtk_window_maximize(window());
    liveCheck_ = std::make_unique<LiveCheck>(S, *SynEdit1_, Form::widget("StatusBar1"));
    liveCheck_->setEnabled(startUp_.liveCheck);
    diskFile_ = std::make_unique<DiskFile>(*this);
    testCheck_ = std::make_unique<TestCheck>(S, window(), [this](const std::string& text) { setStatusText(text); });
    // "Прервать" of the error report ends the program at once: first a copy
    // of text the file lacks, then whatever ending was in place.
    previousAbort_ = widgets::ErrorReport::setAbortAction([this] {
        keepDroppedText();
        if (recovery_) recovery_->flush();
        liveCheck_->stopNow();
        previousAbort_();
    });
    FormCreate();
    recovery_ = std::make_unique<ContinuousRecovery>(S, SynEdit1_->lines());
}

TForm1::~TForm1() {
    recovery_.reset();
    SearchBar1_.reset();
    SynEdit1_->lines().removeListener(&originFollower_);
    widgets::ErrorReport::setAbortAction(std::move(previousAbort_));
    FormDestroy();
}

editor::SearchBar& TForm1::SearchBar1() {
    if (!SearchBar1_) {
        SearchBar1_ = std::make_unique<editor::SearchBar>(*SynEdit1_, [this](const std::string& text) { setStatusText(text); });
        // Below the editor, above the status bar (packed at the end before it).
        gtk_box_pack_end(GTK_BOX(Form::widget("Panel2Box")), SearchBar1_->widget(), FALSE, FALSE, 0);
        gtk_widget_set_name(SearchBar1_->widget(), "SearchBar1");
    }
    return *SearchBar1_;
}

// Uses Form::widget() and not this class's widget(), so a const query cannot build the menus. The
// id must name a toggle button of the main layout.
bool TForm1::checked(const char* checkBox) const {
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Form::widget(checkBox)));
}

// Searches the main layout first and loads the menus on a miss. Asking for "Panel2Box" therefore
// costs a lookup, while the first request for "MenuItem31" builds the whole menu set.
GtkWidget* TForm1::widget(const std::string& id) {
    if (GObject* o = layout().find(id)) return GTK_WIDGET(o);
    ensureMenus();
    return menus_->widget(id);
}

// Buttons that show only a picture and have no hint: a screen reader names
// them by these (the hints of the others name them already).
constexpr std::pair<const char*, const char*> kAccessibleNames[] = {
    {"SpeedButton6", "Открыть"},
    {"SpeedButton4", "Сохранить"},
    {"SpeedButton3", "Сохранить как"},
    {"SpeedButton9", "Настройки"},
};

void TForm1::buildToolbar() {
    for (const auto& p : kToolbarPictures) ImageList1.showOn(GTK_BUTTON(Form::widget(p.control)), p.index);
    for (const auto& [control, name] : kAccessibleNames)
        atk_object_set_name(gtk_widget_get_accessible(Form::widget(control)), name);
}

// Builds the menus once, at the first key press, menu bar click, idle moment or lookup that needs
// them. Layout, pictures, shortcuts and handlers are all set up in this one call, so callers find
// the menus either absent or complete.
void TForm1::ensureMenus() {
    if (menus_) return;
    // Set before the other steps, so a nested call would stop at the test above.
    menus_.emplace("menus");
    ImageList2.emplace("/vemra/icons/menu/");
    // The bar's entries are in the main layout and their menus in the other one; MenuItem17, for
    // example, gets "MenuItem17Menu".
    for (const char* entry : kMenuBarEntries)
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(Form::widget(entry)), menus_->widget(std::string(entry) + "Menu"));
    for (const auto& p : kMenuPictures)
        gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(menus_->widget(p.control)), ImageList2->image(p.index));
    for (const auto& s : kShortcuts) {
        // The key emits "activate", the signal wireControls() connects, so Ctrl+F8 runs the same
        // SpeedButton8Click as choosing MenuItem32.
        gtk_widget_add_accelerator(menus_->widget(s.item), "activate", accels_.get(), s.key, s.mods, GTK_ACCEL_VISIBLE);
        if (s.keypad) widgets::showKeypadShortcut(menus_->widget(s.item));
    }
    // The window looks shortcuts up in a table it renews only when idle; the
    // key press that built the menus must already find theirs.
    g_signal_emit_by_name(window(), "keys-changed");
    // wire() skipped these rows because their controls did not exist yet.
    wireControls(*menus_);
}

void TForm1::wireControls(const widgets::Layout& from) {
    for (const auto& w : kWiring) {
        GObject* object = from.find(w.control);
        if (!object) continue;  // wired with the other layout
        GtkWidget* control = GTK_WIDGET(object);
        const Handler h = w.handler;
        // A save the user cancelled (asked about a change on disk) ends the
        // command quietly, builds included.
        const auto run = [this, h] {
            try {
                (this->*h)();
            } catch (const running::SaveCancelled&) {}
        };
        if (GTK_IS_MENU_ITEM(control)) connectSignal<void(GtkMenuItem*)>(control, "activate", [run](GtkMenuItem*) { run(); });
        else connectSignal<void(GtkButton*)>(control, "clicked", [run](GtkButton*) { run(); });
    }
}

void TForm1::wire() {
    wireControls(layout());
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    RadioButton3.onClick = [this] { RadioButton3Click(); };
    onActivate = [this] { FormActivate(); };
    // Closing the main window ends the program at once; nothing asks first,
    // but text the file lacks is copied away before the window goes.
    connectSignal<gboolean(GtkWidget*, GdkEvent*)>(window(), "delete-event", [this](GtkWidget*, GdkEvent*) -> gboolean {
        // The build step being waited for still needs the window.
        if (waiting_) return TRUE;
        keepTextBeforeClosing();
        return FALSE;
    });
    connectSignal<void(GtkWidget*)>(window(), "destroy", [](GtkWidget*) {
        if (gtk_main_level() > 0) gtk_main_quit();
    });
}

}  // namespace vemra::app
