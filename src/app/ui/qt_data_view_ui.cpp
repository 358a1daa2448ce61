// The Data View and its dialogs.
#include <QLineEdit>

#include "app/dataview/data_view.h"
#include "app/dataview/edit_dialog.h"
#include "app/dataview/new_dialog.h"
#include "app/frame/main_form.h"
#include "app/ui/qt_ui.h"

namespace tessel2 {

void QtUi::showDataView() { mainForm_.setDataView(new TfrmData(mainForm_)); }

std::optional<ArraySize> QtUi::askArraySize(const std::string& label, ArraySize initial) {
    NormalCursor normal(*this);
    return TfrmNew::ask(parent(), qs(label), initial);
}

EditAnswer QtUi::runEditDialog(int x, int y, const std::string& text, bool centre) {
    NormalCursor normal(*this);
    if (!editDialog_) editDialog_ = std::make_unique<TfrmEditDialog>(parent());
    return editDialog_->run(x, y, qs(text), centre);
}

void QtUi::showDataCell(int x, int y) {
    if (TfrmData* view = mainForm_.dataView()) view->showCell(x, y);
}

bool QtUi::closeDataView() {
    TfrmData* view = mainForm_.dataView();
    if (!view || view->isClosing() || !view->subWindow()) return true;
    return view->subWindow()->close();
}

CellBlock QtUi::dataGridSelection() {
    const TfrmData* view = mainForm_.dataView();
    return view ? view->selection() : CellBlock{};
}

void QtUi::showAllDataCells() {
    if (TfrmData* view = mainForm_.dataView()) view->showAllCells();
}

void QtUi::copyDataViewField(int field) {
    if (const TfrmData* view = mainForm_.dataView())
        if (QLineEdit* edit = view->headerField(field)) edit->copy();
}

void QtUi::pasteDataViewField(int field) {
    if (const TfrmData* view = mainForm_.dataView())
        if (QLineEdit* edit = view->headerField(field)) edit->paste();
}

}  // namespace tessel2
