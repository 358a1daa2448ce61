// The Data View and its dialogs.
#include "app/ui/qt_data_view_ui.h"

#include <QLineEdit>

#include "app/dataview/data_view.h"
#include "app/dataview/edit_dialog.h"
#include "app/dataview/new_dialog.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

QtDataViewUi::QtDataViewUi(QtUiContext& ui) : ui_(ui) {}

// Defaulted here and not in the header, because destroying editDialog_ deletes a TfrmEditDialog,
// and that type is complete only where edit_dialog.h is included.
QtDataViewUi::~QtDataViewUi() = default;

// No pointer to the new view is kept here. The other methods ask the main form for it on each
// call, so they cope with a view that has since gone.
void QtDataViewUi::showDataView() { ui_.mainForm().setDataView(new TfrmData(ui_.mainForm())); }

std::optional<ArraySize> QtDataViewUi::askArraySize(const std::string& label, ArraySize initial) {
    NormalCursor normal(ui_);
    return TfrmNew::ask(ui_.parent(), qs(label), initial);
}

EditAnswer QtDataViewUi::runEditDialog(int x, int y, const std::string& text, bool centre) {
    NormalCursor normal(ui_);
    return editDialog_.get(ui_.parent()).run(x, y, qs(text), centre);
}

void QtDataViewUi::showDataCell(int x, int y) {
    if (TfrmData* view = ui_.mainForm().dataView()) view->showCell(x, y);
}

bool QtDataViewUi::closeDataView() {
    TfrmData* view = ui_.mainForm().dataView();
    // True means that nothing stands in the caller's way: there is no view, it is already closing,
    // or it has no subwindow. The isClosing test also keeps a call made during the closing from
    // starting a second one.
    if (!view || view->isClosing() || !view->subWindow()) return true;
    // close returns false when the window refuses its close event, and the view then stays open.
    return view->subWindow()->close();
}

CellBlock QtDataViewUi::dataGridSelection() {
    const TfrmData* view = ui_.mainForm().dataView();
    return view ? view->selection() : CellBlock{};
}

void QtDataViewUi::showAllDataCells() {
    if (TfrmData* view = ui_.mainForm().dataView()) view->showAllCells();
}

void QtDataViewUi::showDataViewHeader() {
    if (TfrmData* view = ui_.mainForm().dataView()) view->showHeader();
}

void QtDataViewUi::copyDataViewField(int field) {
    // Two things may be missing, the view and the field with this number, and either one turns the
    // call into a no-op.
    if (const TfrmData* view = ui_.mainForm().dataView())
        if (QLineEdit* edit = view->headerField(field)) edit->copy();
}

void QtDataViewUi::pasteDataViewField(int field) {
    if (const TfrmData* view = ui_.mainForm().dataView())
        if (QLineEdit* edit = view->headerField(field)) edit->paste();
}

}  // namespace tessel2
