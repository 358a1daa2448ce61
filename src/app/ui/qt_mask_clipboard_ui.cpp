// The New Mask window and the system clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "app/dialogs/masks/new_mask_window.h"
#include "app/ui/qt_ui.h"

namespace tessel2 {

bool QtUi::runNewMaskWindow(MaskDrawing& drawing) {
    NormalCursor normal(*this);
    TfrmNewMask window(parent(), drawing);
    return window.exec() == QDialog::Accepted;
}

void QtUi::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

std::string QtUi::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace tessel2
