/*
 * Asks for one number in a modal dialog. ask() runs it and returns value_, which btnOkClick()
 * stores once parseNumber() has read the text. A text that cannot be read leads back to the field,
 * so an accepted dialog holds a parsed number.
 */
#include "app/dialogs/ops/set_const_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "core/text/numbers.h"

namespace tessel2 {

TfrmSetConst::TfrmSetConst(QWidget* parent, const QString& prompt, const QString& initial) : QDialog(parent) {
    setWindowTitle("Constant");
    // No border icons: the dialog closes through its buttons (Esc is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(280, 120);

    Label1 = new QLabel(prompt, this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 14, 250, 18);
    edtConst = new QLineEdit(initial, this);
    edtConst->setObjectName("edtConst");
    edtConst->setGeometry(16, 40, 248, 21);
    // With the initial text selected, the first key typed replaces it.
    edtConst->selectAll();

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(50, 80, 80, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(150, 80, 80, 25);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSetConst::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSetConst::btnOkClick() {
    // An empty result means the text is no number. Zero is a value like any other, so the test is
    // on the optional and not on the number.
    const auto value = parseNumber(edtConst->text().toStdString());
    if (!value) {
        showMessageBox(this, "'" + edtConst->text() + "' は有効な数値ではありません。", QMessageBox::Critical);
        edtConst->setFocus();
        // Selecting the rejected text lets the user type a new one over it without deleting first.
        edtConst->selectAll();
        return;
    }
    value_ = *value;
    accept();
}

std::optional<double> TfrmSetConst::ask(QWidget* parent, const QString& prompt, const QString& initial) {
    TfrmSetConst dialog(parent, prompt, initial);
    centreOnScreen(&dialog);
    // Cancelling gives nullopt and not the 0 that value_ starts with, so the caller can tell it
    // from an entered 0.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.value();
}

}  // namespace tessel2
