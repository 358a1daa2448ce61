/*
 * Shows one cell's value for editing and returns the button pressed together with the number
 * entered. run fills the fields, places the dialog and waits in exec; the button handlers complete
 * answer_ before they close the dialog, so run can return it. Next and OK close only when the text
 * parses, while Cancel and Esc meet in reject.
 */
#include "app/dataview/edit_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "commands/dataview/data_view_commands.h"

namespace tessel2 {

TfrmEditDialog::TfrmEditDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Edit Value");
    // No border icons: the buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(232, 112);

    (new QLabel("x=", this))->setGeometry(12, 14, 20, 18);
    lblX = new QLabel(this);
    lblX->setObjectName("lblX");
    lblX->setGeometry(34, 14, 40, 18);
    (new QLabel("y=", this))->setGeometry(80, 14, 20, 18);
    lblY = new QLabel(this);
    lblY->setObjectName("lblY");
    lblY->setGeometry(102, 14, 40, 18);
    (new QLabel("value", this))->setGeometry(12, 46, 40, 18);
    edtValue = new QLineEdit(this);
    edtValue->setObjectName("edtValue");
    edtValue->setGeometry(12, 66, 124, 21);

    btnNext = new QPushButton("Next", this);
    btnNext->setObjectName("btnNext");
    btnNext->setGeometry(148, 10, 72, 25);
    btnNext->setDefault(true);
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(148, 42, 72, 25);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(148, 74, 72, 25);
    // Enter presses the button that has the focus ("OK", "Cancel" and
    // "Next" are auto-default); elsewhere it presses "Next".
    for (QPushButton* button : {btnNext, btnOk, btnCancel}) button->setAutoDefault(true);
    connect(btnNext, &QPushButton::clicked, this, &TfrmEditDialog::btnNextClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmEditDialog::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEditDialog::btnCancelClick);
}

EditAnswer TfrmEditDialog::run(int x, int y, const QString& text, bool centre) {
    lblX->setText(QString::number(x));
    lblY->setText(QString::number(y));
    edtValue->setText(text);
    // position_ is empty until the first Next. Centring clears it, so an older place is not used
    // again unless Next stores a new one.
    if (centre || !position_) {
        centreOnScreen(this);
        position_.reset();
    } else {
        move(*position_);
    }
    // Cleared so that the value of the previous cell does not linger in this answer.
    answer_ = {};
    exec();
    return answer_;
}

void TfrmEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The same widgets serve cell after cell, so the focus is set at each showing; it could
    // otherwise still be on the button pressed last.
    edtValue->setFocus();
    edtValue->selectAll();
}

// Parses the entry into answer_.value. On failure it shows the parser's message, selects the text
// for retyping and returns false, which leaves the dialog open.
bool TfrmEditDialog::takeValue() {
    std::string message;
    const auto value = parseValueEntry(edtValue->text().toStdString(), &message);
    if (!value) {
        showMessageBox(this, QString::fromStdString(message), QMessageBox::Critical);
        edtValue->setFocus();
        edtValue->selectAll();
        return false;
    }
    answer_.value = *value;
    return true;
}

void TfrmEditDialog::btnNextClick() {
    if (!takeValue()) return;
    answer_.action = EditAction::Next;
    // pos and move both count the window frame, so the dialog reopens in the same place without
    // creeping.
    position_ = pos();
    accept();
}

void TfrmEditDialog::btnOkClick() {
    if (!takeValue()) return;
    answer_.action = EditAction::Ok;
    accept();
}

void TfrmEditDialog::btnCancelClick() { reject(); }

// Qt sends Esc here as well, so both ways of cancelling are recorded.
void TfrmEditDialog::reject() {
    answer_.action = EditAction::Cancel;
    QDialog::reject();
}

}  // namespace tessel2
