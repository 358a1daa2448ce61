#include "app/dialogs/maps/missing_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/frame/fonts.h"
#include "app/ui/qt_ui.h"

namespace tessel2 {

TfrmMissing::TfrmMissing(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Missing Value");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(264, 168);

    Label1 = new QLabel("マイナスの値を欠損値としますか？", this);
    Label1->setObjectName("Label1");
    Label1->adjustSize();
    Label1->move(24, 16);
    rgMissing = new QGroupBox("選んでください。", this);
    rgMissing->setObjectName("rgMissing");
    rgMissing->setGeometry(24, 40, 216, 72);
    rbYes = new QRadioButton("はい", rgMissing);
    rbYes->setObjectName("rbYes");
    rbYes->setGeometry(16, 24, 80, 20);
    rbNo = new QRadioButton("いいえ", rgMissing);
    rbNo->setObjectName("rbNo");
    rbNo->setGeometry(16, 46, 80, 20);
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(96, 128, 73, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmMissing::showEvent(QShowEvent* event) {
    rbNo->setChecked(true);
    QDialog::showEvent(event);
}

bool TfrmMissing::ask() {
    centreOnScreen(this);
    exec();
    return rbYes->isChecked();
}

}  // namespace tessel2
