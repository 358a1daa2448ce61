/*
 * Lets the user edit a copy of the given PanoramaEntries in a dialog that exists for one call of
 * ask. The constructor writes the copy's values into rows laid out by TerrainFields; btnOkClick
 * reads them all back through numberEntries and stores them only when it gets a result. ask then
 * copies entries_ out before the dialog is destroyed.
 */
#include "app/dialogs/terrain/panorama_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "app/dialogs/dialog_support.h"
#include "app/dialogs/terrain/terrain_dialog_parts.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"

namespace tessel2 {

TdlgPanorama::TdlgPanorama(QWidget* parent, const PanoramaEntries& initial) : QDialog(parent), entries_(initial) {
    setWindowTitle("展望図");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));

    const PanoramaSettings& p = initial.settings;
    TerrainFields fields(this);
    edtEyeHeight = fields.add("edtEyeHeight", "視点の高さ（地面から m）：", numberText(p.eyeHeight));
    edtAzimuth = fields.add("edtAzimuth", "中心の方位（度、北が 0）：", numberText(p.azimuth));
    edtFieldOfView = fields.add("edtFieldOfView", "視野（度、30～360）：", numberText(p.fieldOfView));
    edtExaggeration = fields.add("edtExaggeration", "垂直方向の拡大率：", numberText(p.exaggeration));
    // An absent distance is shown as an empty field, which btnOkClick turns back into an absent
    // one.
    edtMaxDistance = fields.add("edtMaxDistance", "最大距離（km、空欄は全域）：",
                                p.maxDistanceKm ? numberText(*p.maxDistanceKm) : QString());
    edtPeaksFile = fields.add("edtPeaksFile", "山名のファイル（CSV、空欄はなし）：", qs(initial.peaksFile));
    edtEyeHeight->selectAll();

    // Comes after the last row, because addButtons places the buttons below what has been added
    // and fixes the dialog's height from that.
    std::tie(btnOk, btnCancel) = fields.addButtons(360);
    connect(btnOk, &QPushButton::clicked, this, &TdlgPanorama::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgPanorama::btnOkClick() {
    // The results are used by position, so this list and the indexes below must change together.
    // The second list names the field that may be left empty.
    const auto values =
        numberEntries(this, {edtEyeHeight, edtAzimuth, edtFieldOfView, edtExaggeration, edtMaxDistance}, {edtMaxDistance});
    // Returning before any assignment keeps entries_ whole and the dialog open.
    if (!values) return;
    PanoramaSettings& p = entries_.settings;
    p.eyeHeight = *(*values)[0];
    p.azimuth = *(*values)[1];
    p.fieldOfView = *(*values)[2];
    p.exaggeration = *(*values)[3];
    // Copied as an optional, not dereferenced like the others, since an empty field has no number.
    p.maxDistanceKm = (*values)[4];
    // Surrounding blanks are dropped, so a field of blanks only counts as no file.
    entries_.peaksFile = edtPeaksFile->text().trimmed().toStdString();
    accept();
}

std::optional<PanoramaEntries> TdlgPanorama::ask(QWidget* parent, const PanoramaEntries& initial) {
    TdlgPanorama dialog(parent, initial);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.entries_;
}

}  // namespace tessel2
