/*
 * Keeps one wait cursor for nested busy calls and dialogs by counting both depths. The override is
 * set exactly while busyDepth_ is above zero and normalDepth_ is zero, so each counter changes it
 * only at its outermost step.
 */
#include "app/ui/qt_ui_context.h"

#include <QGuiApplication>

#include "app/frame/main_form.h"

namespace tessel2 {

QWidget* QtUiContext::parent() const { return &mainForm_; }

void QtUiContext::setBusyCursor(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0 && normalDepth_ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0 && normalDepth_ == 0) QGuiApplication::restoreOverrideCursor();
    }
}

NormalCursor::NormalCursor(QtUiContext& ui) : ui_(ui) {
    if (ui_.normalDepth_++ == 0 && ui_.busyDepth_ > 0) QGuiApplication::restoreOverrideCursor();
}

NormalCursor::~NormalCursor() {
    if (--ui_.normalDepth_ == 0 && ui_.busyDepth_ > 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

}  // namespace tessel2
