/*
 * Asks for one whole reduction factor. run() sets the caption, the labels and the proposed factor,
 * then blocks in exec(); OK parses the edit into entered_ and accepts, and run() returns it. A
 * rejected dialog gives nothing, whatever the edit contains. The range of the factor is not
 * checked here, so 0 or a negative number that parses is passed on to the caller.
 */
#include "app/dialogs/imports/dlg_reduce.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

TDlgReduce::TDlgReduce(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(330, 156);

    (new QLabel("格子が大きすぎます。縮小率を整数で与えてください。", this))->setGeometry(16, 12, 300, 18);
    lblSize = new QLabel(this);
    lblSize->setObjectName("lblSize");
    lblSize->setGeometry(16, 38, 300, 18);
    lblReduce = new QLabel(this);
    lblReduce->setObjectName("lblReduce");
    lblReduce->setGeometry(16, 71, 200, 18);
    edtReduce = new QLineEdit(this);
    edtReduce->setObjectName("edtReduce");
    edtReduce->setGeometry(224, 68, 80, 21);
    edtReduce->setAlignment(Qt::AlignRight);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(72, 112, 80, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("キャンセル", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(178, 112, 80, 25);
    connect(OKBtn, &QPushButton::clicked, this, &TDlgReduce::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The proposed factor is selected so that typing replaces it at once; setFocus() called from code
// does not select the text by itself.
void TDlgReduce::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtReduce->setFocus();
    edtReduce->selectAll();
}

void TDlgReduce::OKBtnClick() {
    const auto values = wholeNumberEntries(this, {edtReduce});
    // wholeNumberEntries has shown the message by now; returning without accept() keeps the dialog
    // open.
    if (!values) return;
    entered_ = (*values)[0];
    accept();
}

std::optional<int> TDlgReduce::run(const ReduceDialogTexts& texts) {
    // The caption is set here and not in the constructor because it comes with the texts of each
    // run.
    setWindowTitle(qs(texts.caption));
    lblSize->setText(qs(texts.sizeLabel));
    lblReduce->setText(qs(texts.reduceLabel));
    edtReduce->setText(qs(texts.reduce));
    centreOnScreen(this);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return entered_;
}

}  // namespace tessel2
