// The New Mask window, the Data View's side of Copy, Paste and File Insert,
// and the system clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/dataview/data_view.h"
#include "app/dialogs/new_mask_window.h"
#include "app/main_form.h"
#include "app/qt_ui.h"

namespace tessel2 {

// --- Masks, clipboard and file insert ---

bool QtUi::runNewMaskWindow(MaskDrawing& drawing) {
    NormalCursor normal(*this);
    TfrmNewMask window(parent(), drawing);
    // exec() blocks in a nested event loop, and every ending but Accepted gives false.
    return window.exec() == QDialog::Accepted;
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

void QtUi::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

std::string QtUi::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace tessel2
