/*
 * Asks for two element counts and returns them only when both are valid. ask builds a dialog for a
 * single use and waits in exec; btnOkClick reads both fields and stores the pair before accepting,
 * so counts() gives the initial values until then.
 */
#include "app/dataview/new_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "core/dataset/grid.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// A count typed by the user: a whole number 1..MaxGridCount.
std::optional<int> parseCount(const QString& text) {
    const auto n = parseInteger(text.toStdString());
    // 0 and MaxGridCount + 1 are refused in the same way as text that is no whole number.
    if (!n || *n < 1 || *n > MaxGridCount) return std::nullopt;
    return *n;
}

}  // namespace

TfrmNew::TfrmNew(QWidget* parent, const QString& label, ArraySize initial) : QDialog(parent), counts_(initial) {
    setWindowTitle("New Data");
    // The close box leads to reject, as Cancel does, so ask then returns nothing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(300, 150);

    Label1 = new QLabel(label, this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 14, 270, 18);
    edtXArraySize = new QLineEdit(QString::number(initial.x), this);
    edtXArraySize->setObjectName("edtXArraySize");
    edtXArraySize->setGeometry(40, 42, 80, 21);
    auto* times = new QLabel("×", this);
    times->setGeometry(136, 45, 16, 16);
    edtYArraySize = new QLineEdit(QString::number(initial.y), this);
    edtYArraySize->setObjectName("edtYArraySize");
    edtYArraySize->setGeometry(168, 42, 80, 21);
    (new QLabel("（Ｘ軸方向）", this))->setGeometry(40, 68, 96, 18);
    (new QLabel("（Ｙ軸方向）", this))->setGeometry(168, 68, 96, 18);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(60, 108, 80, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("ｷｬﾝｾﾙ", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(160, 108, 80, 25);
    connect(btnOk, &QPushButton::clicked, this, &TfrmNew::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNew::btnOkClick() {
    const auto x = parseCount(edtXArraySize->text());
    const auto y = parseCount(edtYArraySize->text());
    // One message serves both fields, and the focus goes to the first bad one: 0 and 5 select X, 5
    // and 0 select Y, and two bad entries select X.
    if (!x || !y) {
        showMessageBox(this, QString("要素数には 1 から %1 までの整数を入力してください。").arg(MaxGridCount));
        (x ? edtYArraySize : edtXArraySize)->setFocus();
        (x ? edtYArraySize : edtXArraySize)->selectAll();
        return;
    }
    counts_ = {*x, *y};
    accept();
}

std::optional<ArraySize> TfrmNew::ask(QWidget* parent, const QString& label, ArraySize initial) {
    // Lives on the stack, so the counts are copied out before it is destroyed.
    TfrmNew dialog(parent, label, initial);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.counts();
}

}  // namespace tessel2
