/*
 * Asks for a single factor in a modal dialog created for each call of ask. The starting text goes
 * into the edit as given and is first converted when OK is pressed. btnOkClick accepts once
 * readFloatEntry returns a number; on an Error it shows the message and goes back to the edit, so
 * the loop in exec continues until a valid entry or a cancel.
 */
#include "app/dialogs/views3d/set_magni_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "commands/frame/dialog_entries.h"
#include "core/error.h"

namespace tessel2 {

TfrmSetMagni::TfrmSetMagni(QWidget* parent, const QString& initial) : QDialog(parent) {
    setWindowTitle("Magnification Factor");
    // No border icons: the dialog closes through its buttons (Esc is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(231, 167);

    Label1 = new QLabel("垂直方向の拡大率を入力してください。", this);
    Label1->setObjectName("Label1");
    Label1->move(16, 16);
    // Fits the label to its text in the dialog's font, which is why setFont comes earlier.
    Label1->adjustSize();
    edtMagni = new QLineEdit(initial, this);
    edtMagni->setObjectName("edtMagni");
    edtMagni->setGeometry(80, 48, 65, 21);
    edtMagni->selectAll();

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(80, 88, 65, 25);
    // Return pressed in the edit then works as a click on OK.
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(80, 128, 65, 25);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSetMagni::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(edtMagni, btnOk);
    setTabOrder(btnOk, btnCancel);
    edtMagni->setFocus();
}

void TfrmSetMagni::btnOkClick() {
    try {
        // If the conversion throws, magnification_ keeps its value and accept is not reached.
        magnification_ = readFloatEntry(edtMagni->text().toStdString());
    } catch (const Error& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        edtMagni->setFocus();
        edtMagni->selectAll();
        return;
    }
    accept();
}

std::optional<float> TfrmSetMagni::ask(QWidget* parent, const QString& initial) {
    TfrmSetMagni dialog(parent, initial);
    centreOnScreen(&dialog);
    // Tells a cancel apart from a number: without it the initial 0 of magnification_ would be
    // returned as if it had been entered.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.magnification_;
}

}  // namespace tessel2
