/*
 * Runs one reusable modal dialog that turns typed text into a HistogramAxis. ask fills the labels,
 * clears the edits and enters the modal loop; showing the window triggers showEvent, which
 * restores the divisions and the focus. OK leads to btnOkClick, where readHistogramAxisEntries
 * converts the entries into axis_, and ask hands that member out once the dialog has been
 * accepted.
 */
#include "app/dialogs/stats/dlg_hist1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/dialogs/stats/statistics_dialog_parts.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "commands/stats/statistics_entries.h"
#include "core/error.h"

namespace tessel2 {

TdlgHist1::TdlgHist1(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Histogram Parameters");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(296, 224);

    captionLabel(this, "最小値：", 16, 16);
    lblMin = valueLabel(this, "lblMin", 72, 16, 72);
    captionLabel(this, "最大値：", 152, 16);
    lblMax = valueLabel(this, "lblMax", 208, 16, 80);
    captionLabel(this, "下限", 16, 52);
    edtHmin = entryEdit(this, "edtHmin", 48, 48, 88);
    captionLabel(this, "上限", 152, 52);
    edtHmax = entryEdit(this, "edtHmax", 184, 48, 88);
    captionLabel(this, "度数クラスの幅", 16, 88);
    edtInterval = entryEdit(this, "edtInterval", 112, 84, 88);
    divisionGroup = new DivisionGroup(this, "rbDv", 16, 120, 264);

    const DialogButtons buttons = okCancelButtons(this, "btnOk", "btnCancel", 56, 184);
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TdlgHist1::btnOkClick);
    setTabOrder(edtHmin, edtHmax);
    setTabOrder(edtHmax, edtInterval);
}

void TdlgHist1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    divisionGroup->reset();
    // The same object is shown again and again, so without this the focus would stay on the
    // control that had it last.
    edtHmin->setFocus();
}

void TdlgHist1::btnOkClick() {
    try {
        // An Error leaves axis_ as it was and skips accept, so the dialog stays open with the
        // typed text.
        axis_ = readHistogramAxisEntries(edtHmin->text().toStdString(), edtHmax->text().toStdString(),
                                         edtInterval->text().toStdString(), divisionGroup->divisions());
    } catch (const Error& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        return;
    }
    accept();
}

std::optional<HistogramAxis> TdlgHist1::ask(const QString& minText, const QString& maxText) {
    lblMin->setText(minText);
    lblMax->setText(maxText);
    for (QLineEdit* edit : {edtHmin, edtHmax, edtInterval}) edit->clear();
    centreOnScreen(this);
    // After a cancel axis_ may still hold the entries of an earlier showing, so it must not be
    // returned.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return axis_;
}

}  // namespace tessel2
