/*
 * Asks for a single value and returns it as typed, without any check. The caller gives the
 * caption, the prompt and the initial text, and the window takes its width from the prompt.
 */
#include "app/dialogs/profile/profile_value_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"

namespace tessel2 {

TdlgProfileValue::TdlgProfileValue(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& initial)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));

    Label1 = new QLabel(prompt, this);
    Label1->setObjectName("Label1");
    Label1->move(16, 16);
    Label1->adjustSize();
    // The prompt gets 16 pixels on either side, and the window is never narrower than 260. A
    // prompt 300 wide gives 332, which puts "OK" at 166 and "Cancel" at 246, ending 16 before the
    // edge. The font must be set before the label is measured.
    const int width = std::max(260, Label1->width() + 32);
    setFixedSize(width, 130);
    edtValue = new QLineEdit(initial, this);
    edtValue->setObjectName("edtValue");
    edtValue->setGeometry(16, 48, 120, 21);
    edtValue->selectAll();

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(width - 166, 92, 70, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(width - 86, 92, 70, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(edtValue, btnOk);
    setTabOrder(btnOk, btnCancel);
    edtValue->setFocus();
}

std::optional<std::string> TdlgProfileValue::ask(QWidget* parent, const QString& caption, const QString& prompt,
                                                 const QString& initial) {
    TdlgProfileValue dialog(parent, caption, prompt, initial);
    centreOnScreen(&dialog);
    // A cancel gives nullopt, whereas "OK" on an empty field gives an empty string, so the caller
    // can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.edtValue->text().toStdString();
}

}  // namespace tessel2
