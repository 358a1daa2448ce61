/*
 * Takes up to seven dividing values for a class map. ask() shows the value range and blocks in
 * exec(), and showing the dialog empties the boxes. OK passes the seven texts together to
 * readDividerEntries, which either returns the values or throws an EntryError naming the box at
 * fault. Only a successful reading reaches accept(), and ask() then returns values_.
 */
#include "app/dialogs/maps/divider_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "commands/frame/dialog_entries.h"

namespace tessel2 {

TdlgDivider::TdlgDivider(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Dividing Values");
    // Border icons: help only, no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);
    setFont(windowFont("Tahoma", 11));
    setFixedSize(216, 327);

    Label1 = new QLabel("区分値を入力してください。", this);
    Label1->setObjectName("Label1");
    Label1->adjustSize();
    Label1->move(40, 24);
    lblMinMax = new QLabel("～", this);
    lblMinMax->setObjectName("lblMinMax");
    lblMinMax->adjustSize();
    lblMinMax->move(72, 51);
    // Seven boxes 27 apart: the first is at y = 80, the last at 80 + 27 * 6 = 242 and ends at 263,
    // above the buttons at 285. Object names count from 1, the array from 0.
    for (int k = 0; k < 7; ++k) {
        edtDivider[k] = new QLineEdit(this);
        edtDivider[k]->setObjectName(QString("edtDivider%1").arg(k + 1));
        edtDivider[k]->setGeometry(72, 80 + 27 * k, 73, 21);
        if (k > 0) setTabOrder(edtDivider[k - 1], edtDivider[k]);
    }
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(40, 285, 65, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(120, 285, 60, 25);
    connect(btnOk, &QPushButton::clicked, this, &TdlgDivider::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Clearing belongs to the showing and not to OK, so a refused entry, which leaves the dialog open,
// keeps all the typed texts.
void TdlgDivider::showEvent(QShowEvent* event) {
    for (QLineEdit* edit : edtDivider) edit->clear();
    edtDivider[0]->setFocus();
    QDialog::showEvent(event);
}

void TdlgDivider::btnOkClick() {
    std::array<std::string, 7> boxes;
    for (int k = 0; k < 7; ++k) boxes[k] = edtDivider[k]->text().toStdString();
    try {
        // When this throws, the assignment does not take place and values_ stays as it was.
        values_ = readDividerEntries(boxes);
    } catch (const EntryError& e) {
        // The box refused gets the message and the focus.
        showMessageBox(this, QString::fromStdString(e.japanese()), QMessageBox::Critical);
        // box() is used directly as an index from 0, so it must lie in 0 to 6; the array access
        // does not check it.
        QLineEdit* box = edtDivider[static_cast<size_t>(e.box())];
        box->setFocus();
        box->selectAll();
        return;
    }
    accept();
}

std::optional<DividerEntries> TdlgDivider::ask(const QString& valueRange) {
    lblMinMax->setText(valueRange);
    // There is no layout to resize the label, so it is fitted to each new range text by hand.
    lblMinMax->adjustSize();
    centreOnScreen(this);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return values_;
}

}  // namespace tessel2
