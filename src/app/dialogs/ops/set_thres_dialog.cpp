/*
 * Asks for a threshold in a dialog that can be run again and again. run() puts the caller's text
 * in the field, showEvent() prepares the field for typing, and btnOkClick() stores the parsed
 * number in threshold_ before accepting.
 */
#include "app/dialogs/ops/set_thres_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "commands/dataview/data_view_commands.h"

namespace tessel2 {

TdlgSetThres::TdlgSetThres(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Set Threshold");
    // No border icons: the dialog closes through its buttons (Esc is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(260, 120);

    auto* label = new QLabel("分母の閾値を設定してください。", this);
    label->setGeometry(16, 14, 230, 18);
    edtThres = new QLineEdit(this);
    edtThres->setObjectName("edtThres");
    edtThres->setGeometry(16, 40, 228, 21);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(40, 80, 80, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(140, 80, 80, 25);
    connect(btnOk, &QPushButton::clicked, this, &TdlgSetThres::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<float> TdlgSetThres::run(const QString& initial) {
    edtThres->setText(initial);
    centreOnScreen(this);
    // threshold_ keeps the number of an earlier run, so after a cancel it must not be returned.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return threshold_;
}

void TdlgSetThres::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at each showing and not in the constructor, because the instance is reused and the
    // focus may have stayed on a button. run() has set the text by now, so the selection covers
    // the new one.
    edtThres->setFocus();
    edtThres->selectAll();
}

void TdlgSetThres::btnOkClick() {
    std::string message;
    // The parser supplies the text for the message box itself, which is needed just when it
    // returns no value.
    const auto value = parseValueEntry(edtThres->text().toStdString(), &message);
    if (!value) {
        showMessageBox(this, QString::fromStdString(message), QMessageBox::Critical);
        edtThres->setFocus();
        edtThres->selectAll();
        return;
    }
    threshold_ = *value;
    accept();
}

}  // namespace tessel2
