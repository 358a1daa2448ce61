#include "app/frame/child_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>

namespace tessel2 {

ChildFrame::ChildFrame(QWidget* form, Qt::WindowFlags flags) {
    setWidget(form);
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed frame has no size to choose and no place above the others.
    if (QMenu* menu = systemMenu()) {
        const QString size = QCoreApplication::translate("QMdiSubWindow", "&Size");
        const QString stayOnTop = QCoreApplication::translate("QMdiSubWindow", "Stay on &Top");
        for (QAction* action : menu->actions())
            if (action->text() == size || action->text() == stayOnTop) menu->removeAction(action);
    }
}

ChildFrame::~ChildFrame() {
    if (auto* form = qobject_cast<ChildForm*>(widget())) form->closing_ = true;
}

void ChildFrame::fixSize() {
    fixedSize_ = size();
    setFixedSize(fixedSize_);
}

void ChildFrame::changeEvent(QEvent* event) {
    // Minimising shrinks the frame to its title bar, which the fixed size
    // would forbid; restoring brings the size back, which is then fixed again.
    const bool stateChange = event->type() == QEvent::WindowStateChange;
    if (stateChange && isMinimized()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QMdiSubWindow::changeEvent(event);
    if (stateChange && !isMinimized() && fixedSize_.isValid()) setFixedSize(fixedSize_);
}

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
