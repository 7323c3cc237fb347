// "Экспорт в html": the page is built first, then the name is asked for, then the page is written.
#include "app/Unit1Export.h"

#include <exception>

#include "app/Unit1.h"
#include "running/BuildRoutines.h"
#include "editor/core/HtmlExporter.h"
#include "editor/view/GdkDrawing.h"
#include "system/SafeSave.h"
#include "widgets/MessageBox.h"

namespace vemra::app {

bool saveHtmlPage(const std::string& path, std::string_view page, std::string* reason) {
    try {
        saveFileSafely(path, page);
        return true;
    } catch (const std::exception& e) {
        if (reason) *reason = e.what();
        return false;
    }
}

void TForm1::MenuItem54Click() {
    editor::EditorCore& text = editorCore();
    if (text.document().lineCount() == 0) return;
    editor::HtmlExporter SynExporterHTML1;
    SynExporterHTML1.title = "File_export_html";
    // The page takes the theme's window colour, as text fields show it.
    const GdkColor& base = gtk_widget_get_style(GTK_WIDGET(window()))->base[GTK_STATE_NORMAL];
    SynExporterHTML1.background = editor::rgbOf(base);
    const std::string page = SynExporterHTML1.page(text.document(), text.highlighter());

    // Proposed beside the source, under its name: lab.pas gives lab.html.
    const std::string source = running::sourceName(S.FULLFILENAME);
    const std::string stem = running::compilerOutput(source);
    const auto chosen =
        SaveDialog_html.execute(window(), dialogFolder(SaveDialog_html), stem.empty() ? std::string() : stem + ".html");
    if (!chosen) return;
    // The fixed message first, then which file and the system's reason.
    if (std::string reason; !saveHtmlPage(*chosen, page, &reason))
        widgets::showMessage(window(), "Ошибка при сохранении файла", widgets::MessageKind::Error,
                             "Файл «" + *chosen + "»: " + reason);
}

}  // namespace vemra::app
