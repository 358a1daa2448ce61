/*
 * Puts a yes-or-no question as two radio buttons and returns the answer as a bool. ask() centres
 * and runs the dialog, showEvent() puts the choice back to "いいえ", and the answer is read from the
 * buttons once exec() has returned. While a radio button has the focus, its arrow keys go through
 * eventFilter() instead of Qt's own handling.
 */
#include "app/dialogs/maps/missing_dialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"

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
    // The choice is one stop of Tab, the selected button, where the arrow
    // keys move the choice, as in every group of radio buttons.
    for (QRadioButton* choice : {rbYes, rbNo}) {
        choice->installEventFilter(this);
        // A change of choice fires this for the button going off and for the one coming on. Each
        // run sets both policies from the current state, so the last one leaves them right
        // whichever signal comes first.
        connect(choice, &QRadioButton::toggled, this, [this] {
            for (QRadioButton* button : {rbYes, rbNo})
                button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }
}

bool TfrmMissing::eventFilter(QObject* watched, QEvent* event) {
    // Of two answers every arrow key goes to the other one, from either end.
    if (event->type() == QEvent::KeyPress && (watched == rbYes || watched == rbNo)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
            QRadioButton* other = watched == rbYes ? rbNo : rbYes;
            // click() checks the other button, and the shared parent unchecks this one. Returning
            // true then keeps Qt from handling the same key and moving the choice again.
            other->click();
            other->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmMissing::showEvent(QShowEvent* event) {
    // On the first showing neither button is checked yet, so this also gives the focus policies
    // their first values through toggled.
    rbNo->setChecked(true);
    QDialog::showEvent(event);
    rbNo->setFocus();
}

bool TfrmMissing::ask() {
    centreOnScreen(this);
    exec();
    // The result of exec() is not needed, since reject() is turned into accept().
    return rbYes->isChecked();
}

}  // namespace tessel2
