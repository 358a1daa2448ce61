/*
 * Asks for the column, row and reduction factor of a raster window. The constructor builds the
 * fixed layout once, and each run() writes the texts and waits in exec(). OK parses the three
 * edits into entered_ and accepts, while the cancel button rejects and leaves entered_ as it was.
 * Only the whole-number form is checked here, not whether a value lies within the raster.
 */
#include "app/dialogs/imports/dlg_raster_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

TDlgRasterWindow::TDlgRasterWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("GDALラスタ");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(330, 220);

    (new QLabel("窓の中心と縮小率を整数で与えてください。", this))->setGeometry(16, 12, 300, 18);
    // Takes the y of the edit on the same row: the label is 18 high and the edit 21, so the 3
    // added lowers the caption to line up with the text in the edit.
    auto label = [this](const char* name, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(16, y + 3, 200, 18);
        return l;
    };
    auto edit = [this](const char* name, int y) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(224, y, 80, 21);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    lblSize = label("lblSize", 34);
    // Replaces the geometry the helper gave. This line has no edit beside it, so it needs no 3
    // pixel shift and can use 300 pixels instead of 200.
    lblSize->setGeometry(16, 34, 300, 18);
    lblCol = label("lblCol", 64);
    edtCol = edit("edtCol", 64);
    lblRow = label("lblRow", 96);
    edtRow = edit("edtRow", 96);
    lblReduce = label("lblReduce", 128);
    edtReduce = edit("edtReduce", 128);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(72, 176, 80, 25);
    // Makes Enter in any of the edits act as a click on OK.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("キャンセル", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(178, 176, 80, 25);
    connect(OKBtn, &QPushButton::clicked, this, &TDlgRasterWindow::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgRasterWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtCol->setFocus();
}

void TDlgRasterWindow::OKBtnClick() {
    // The order of this list fixes the meaning of the indexes below: 0 is the column, 1 the row, 2
    // the reduction factor.
    const auto values = wholeNumberEntries(this, {edtCol, edtRow, edtReduce});
    if (!values) return;
    entered_ = {(*values)[0], (*values)[1], (*values)[2]};
    accept();
}

std::optional<RasterWindowEntries> TDlgRasterWindow::run(const RasterWindowDialogTexts& texts) {
    lblSize->setText(qs(texts.sizeLabel));
    lblCol->setText(qs(texts.colLabel));
    lblRow->setText(qs(texts.rowLabel));
    lblReduce->setText(qs(texts.reduceLabel));
    edtCol->setText(qs(texts.col));
    edtRow->setText(qs(texts.row));
    edtReduce->setText(qs(texts.reduce));
    centreOnScreen(this);
    // Tested before entered_ is read, since after a cancel it still holds its earlier content.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return entered_;
}

}  // namespace tessel2
