// The New Mask window and the system clipboard.
#include "app/ui/qt_mask_clipboard_ui.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/dialogs/masks/new_mask_window.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

QtMaskClipboardUi::QtMaskClipboardUi(QtUiContext& ui) : ui_(ui) {}

bool QtMaskClipboardUi::runNewMaskWindow(MaskDrawing& drawing) {
    NormalCursor normal(ui_);
    // The window works on the caller's drawing and is itself gone when this returns, so the result
    // tells just whether it was accepted.
    TfrmNewMask window(ui_.parent(), drawing);
    return window.exec() == QDialog::Accepted;
}

void QtMaskClipboardUi::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

// Gives an empty string when the clipboard holds no text, a picture for example. Otherwise the
// text comes back as UTF-8.
std::string QtMaskClipboardUi::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace tessel2
