#pragma once

#include <QDialog>
#include <QKeyEvent>

namespace tessel2 {

// A dialog without a cancel button. Esc does nothing in it: a QDialog would
// close as cancelled and the command would go on with values the dialog did
// not show. The close box keeps its meaning.
class NoEscapeDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

}  // namespace tessel2
