#pragma once

// Helpers of the window tests: answers for the program's dialogs.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/dataview/edit_dialog.h"
#include "app/dataview/new_dialog.h"
#include "app/frame/qt_strings.h"
#include "support/modal_dialogs.h"

namespace tessel2::testing {

// Enters counts into the New Data dialog and presses OK.
inline ModalAnswer newData(const QString& x, const QString& y) {
    return [x, y](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmNew*>(modal);
        QVERIFY(dialog);
        dialog->edtXArraySize->setText(x);
        dialog->edtYArraySize->setText(y);
        dialog->btnOk->click();
    };
}

// Picks a file in a file dialog.
inline ModalAnswer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Checks a message box's caption and text, then presses one of its buttons.
inline ModalAnswer messageBox(const QString& caption, const QString& text,
                              QMessageBox::StandardButton button = QMessageBox::Ok, QString* seen = nullptr) {
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        if (seen) *seen = box->text();
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(box->text(), text);
        box->button(button)->click();
    };
}

// Types a value into the Edit Value dialog, after checking the cell it shows,
// and presses a button.
inline ModalAnswer editValue(int x, int y, const QString& value, QPushButton* TfrmEditDialog::*button) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmEditDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->lblX->text(), QString::number(x));
        QCOMPARE(dialog->lblY->text(), QString::number(y));
        QVERIFY(dialog->edtValue->hasSelectedText() || dialog->edtValue->text().isEmpty());
        dialog->edtValue->setText(value);
        (dialog->*button)->click();
    };
}

}  // namespace tessel2::testing
