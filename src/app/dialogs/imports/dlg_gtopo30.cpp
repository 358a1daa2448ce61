/*
 * Asks for a latitude and a longitude as whole numbers. run() fills the labels and edits and
 * blocks in exec(); a click on OK parses both edits into entered_ and accepts, and run() then
 * hands entered_ back. As the widgets and entered_ outlive a run, the texts are written anew each
 * time, and entered_ counts only after an accepted exec().
 */
#include "app/dialogs/imports/dlg_gtopo30.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"

namespace tessel2 {

TDlgGtopo30::TDlgGtopo30(QWidget* parent) : NoEscapeDialog(parent) {
    setWindowTitle("GTOPO30");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(290, 172);

    (new QLabel("緯度と経度を整数で与えてください。", this))->setGeometry(16, 12, 260, 18);
    (new QLabel("（マイナス値はそれぞれ南緯、西経）", this))->setGeometry(16, 32, 260, 18);
    lblLat = new QLabel(this);
    lblLat->setObjectName("lblLat");
    lblLat->setGeometry(16, 67, 150, 18);
    edtLat = new QLineEdit(this);
    edtLat->setObjectName("edtLat");
    edtLat->setGeometry(176, 64, 80, 21);
    lblLon = new QLabel(this);
    lblLon->setObjectName("lblLon");
    lblLon->setGeometry(16, 99, 150, 18);
    edtLon = new QLineEdit(this);
    edtLon->setObjectName("edtLon");
    edtLon->setGeometry(176, 96, 80, 21);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(105, 134, 80, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TDlgGtopo30::OKBtnClick);
}

// Runs at each showing, so a reused dialog starts in the latitude edit again and not on the widget
// that last had the focus.
void TDlgGtopo30::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtLat->setFocus();
}

void TDlgGtopo30::OKBtnClick() {
    const auto values = wholeNumberEntries(this, {edtLat, edtLon});
    // Without accept() the modal loop goes on; wholeNumberEntries has already reported the bad
    // edit and moved the focus there.
    if (!values) return;
    // Latitude first, as in the list passed above; the two orders must change together.
    entered_ = {(*values)[0], (*values)[1]};
    accept();
}

std::optional<GeoCenter> TDlgGtopo30::run(const Gtopo30DialogTexts& texts) {
    lblLat->setText(QString::fromStdString(texts.latLabel));
    lblLon->setText(QString::fromStdString(texts.lonLabel));
    edtLat->setText(QString::fromStdString(texts.lat));
    edtLon->setText(QString::fromStdString(texts.lon));
    centreOnScreen(this);
    // Any way of closing other than OK ends here, and what entered_ holds from an earlier run is
    // not returned.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return entered_;
}

}  // namespace tessel2
