// A page control: pages with tabs, one shown at a time.
#pragma once

#include <gtk/gtk.h>

namespace vemra::widgets {

// Wraps a GtkNotebook of a layout (the layout owns it). Pages count from 0.
class PageControl {
public:
    explicit PageControl(GtkWidget* notebook) : notebook_(notebook) {}
    PageControl(const PageControl&) = delete;
    PageControl& operator=(const PageControl&) = delete;

    int pageIndex() const { return gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook_)); }
    void setPageIndex(int page) { gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook_), page); }
    int pageCount() const { return gtk_notebook_get_n_pages(GTK_NOTEBOOK(notebook_)); }
    GtkWidget* widget() const { return notebook_; }

private:
    GtkWidget* notebook_;
};

}  // namespace vemra::widgets
