/*
 * Edits a private copy of ViewshedSettings in a dialog built afresh for each call of ask. The
 * constructor fills the rows from the initial values and ties the coefficient field to the
 * curvature check box. On OK, btnOkClick has numberEntries read the four number fields together
 * and changes settings_ only if that yields values. ask returns the copy after an accepted run and
 * nothing otherwise.
 */
#include "app/dialogs/terrain/viewshed_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "app/dialogs/dialog_support.h"
#include "app/dialogs/terrain/terrain_dialog_parts.h"
#include "app/frame/fonts.h"

namespace tessel2 {

TdlgViewshed::TdlgViewshed(QWidget* parent, const ViewshedSettings& initial) : QDialog(parent), settings_(initial) {
    setWindowTitle("可視域");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));

    TerrainFields fields(this);
    edtObserverHeight = fields.add("edtObserverHeight", "観測点の高さ（地面から m）：", numberText(initial.observerHeight));
    edtTargetHeight = fields.add("edtTargetHeight", "目標の高さ（地面から m）：", numberText(initial.targetHeight));
    edtMaxDistance = fields.add("edtMaxDistance", "最大距離（km、空欄は全域）：",
                                initial.maxDistanceKm ? numberText(*initial.maxDistanceKm) : QString());
    chkCurvature = fields.addCheck("chkCurvature", "地球の曲率と大気の屈折を考慮する", initial.curvature.on);
    edtCoefficient = fields.add("edtCoefficient", "曲率の係数（1 − 屈折係数）：", numberText(initial.curvature.coefficient));
    // toggled is emitted only when the state changes, so the connection below does not cover the
    // state the dialog opens with.
    edtCoefficient->setEnabled(initial.curvature.on);
    connect(chkCurvature, &QCheckBox::toggled, edtCoefficient, &QLineEdit::setEnabled);
    edtObserverHeight->selectAll();

    std::tie(btnOk, btnCancel) = fields.addButtons(360);
    connect(btnOk, &QPushButton::clicked, this, &TdlgViewshed::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgViewshed::btnOkClick() {
    // The order of this list fixes the indexes used below: 2 is the distance, the one field
    // allowed to be empty, and 3 the coefficient.
    const auto values = numberEntries(this, {edtObserverHeight, edtTargetHeight, edtMaxDistance, edtCoefficient},
                                      {edtMaxDistance});
    if (!values) return;
    settings_.observerHeight = *(*values)[0];
    settings_.targetHeight = *(*values)[1];
    // Stays an optional: an empty field must arrive as no limit, and dereferencing it would be
    // undefined.
    settings_.maxDistanceKm = (*values)[2];
    settings_.curvature.on = chkCurvature->isChecked();
    // Stored whether or not the box is checked, so a coefficient is kept alongside a curvature
    // that is off.
    settings_.curvature.coefficient = *(*values)[3];
    accept();
}

std::optional<ViewshedSettings> TdlgViewshed::ask(QWidget* parent, const ViewshedSettings& initial) {
    // Lives on the stack for this one call; the returned settings are copied out before it is
    // destroyed.
    TdlgViewshed dialog(parent, initial);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.settings_;
}

}  // namespace tessel2
