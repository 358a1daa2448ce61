/*
 * Asks for a latitude and a longitude, each split into degrees and minutes. run() writes the
 * proposed values into the four edits and blocks in exec(); OK parses them together and stores
 * them in entered_ only if all four are whole numbers. Degrees and minutes are returned as
 * separate numbers and not combined. Neither the sign nor a limit such as 59 minutes is checked
 * here.
 */
#include "app/dialogs/imports/dlg_srtm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"

namespace tessel2 {

TDlgSrtm::TDlgSrtm(QWidget* parent) : NoEscapeDialog(parent) {
    setWindowTitle("SRTM");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(330, 156);

    (new QLabel("緯度と経度を正の整数で与えてください。", this))->setGeometry(16, 12, 300, 18);
    auto edit = [this](const char* name, int x, int y) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(x, y, 44, 21);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // The unit labels never change, so no pointer to them is kept; the dialog owns them as their
    // parent and deletes them. The 3 added to y lines them up with the edits of the row.
    auto unit = [this](const char* text, int x, int y) { (new QLabel(text, this))->setGeometry(x, y + 3, 16, 16); };
    lblLat = new QLabel(this);
    lblLat->setObjectName("lblLat");
    lblLat->setGeometry(16, 47, 168, 18);
    edtLatDeg = edit("edtLatDeg", 188, 44);
    unit("度", 234, 44);
    edtLatMin = edit("edtLatMin", 254, 44);
    unit("分", 300, 44);
    lblLon = new QLabel(this);
    lblLon->setObjectName("lblLon");
    lblLon->setGeometry(16, 79, 168, 18);
    edtLonDeg = edit("edtLonDeg", 188, 76);
    unit("度", 234, 76);
    edtLonMin = edit("edtLonMin", 254, 76);
    unit("分", 300, 76);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(125, 116, 80, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TDlgSrtm::OKBtnClick);
}

// Sets the focus at each showing, as a reused dialog would otherwise keep it where the last run
// left it.
void TDlgSrtm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtLatDeg->setFocus();
}

void TDlgSrtm::OKBtnClick() {
    // Read in the order degrees, minutes for latitude and then longitude: 35, 30, 138, 15 stands
    // for 35°30' and 138°15'. The indexes below rely on it.
    const auto values = wholeNumberEntries(this, {edtLatDeg, edtLatMin, edtLonDeg, edtLonMin});
    if (!values) return;
    entered_ = {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    accept();
}

std::optional<SrtmCenter> TDlgSrtm::run(const SrtmDialogTexts& texts) {
    lblLat->setText(QString::fromStdString(texts.latLabel));
    lblLon->setText(QString::fromStdString(texts.lonLabel));
    edtLatDeg->setText(QString::fromStdString(texts.latDeg));
    edtLatMin->setText(QString::fromStdString(texts.latMin));
    edtLonDeg->setText(QString::fromStdString(texts.lonDeg));
    edtLonMin->setText(QString::fromStdString(texts.lonMin));
    centreOnScreen(this);
    // Only OK calls accept(), so entered_ has been filled by this run whenever the test passes.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return entered_;
}

}  // namespace tessel2
