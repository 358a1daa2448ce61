/*
 * Turns a window's close request into the query and close events, running FormClose once even if
 * another close arrives while it is at work.
 */
#include "app/child_form.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace tessel2 {

ChildForm::ChildForm(TMainForm& mainForm) : mainForm_(mainForm) {}

QMdiSubWindow* ChildForm::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void ChildForm::closeEvent(QCloseEvent* event) {
    if (closing_) return event->accept();
    if (!FormCloseQuery()) return event->ignore();
    closing_ = true;
    FormClose();
    event->accept();
}

}  // namespace tessel2
