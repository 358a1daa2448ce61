/*
 * Asks for the top of the frequency axis and its divisions, in a dialog object that serves call
 * after call. ask sets the label and empties the edit, then exec shows the window, where showEvent
 * restores the other controls. btnOkClick parses the entries into axis_, which ask returns only
 * after an accepted run.
 */
#include "app/dialogs/stats/dlg_hist2.h"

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

TdlgHist2::TdlgHist2(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Histogram Setting");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(264, 184);

    lblMaxFreq = valueLabel(this, "lblMaxFreq", 16, 16, 232);
    captionLabel(this, "グラフ表示の上限", 16, 52);
    edtVmax = entryEdit(this, "edtVmax", 128, 48, 88);
    divisionGroup = new DivisionGroup(this, "rbDh", 16, 80, 232);

    const DialogButtons buttons = okCancelButtons(this, "btnOk", "btnCancel", 40, 144);
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TdlgHist2::btnOkClick);
}

void TdlgHist2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    divisionGroup->reset();
    edtVmax->setFocus();
}

void TdlgHist2::btnOkClick() {
    try {
        axis_ = readFrequencyAxisEntries(edtVmax->text().toStdString(), divisionGroup->divisions());
    } catch (const Error& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        // With a single edit there is no question which field to go back to; selecting its text
        // lets the next typing replace the refused entry.
        edtVmax->setFocus();
        edtVmax->selectAll();
        return;
    }
    accept();
}

std::optional<FrequencyAxis> TdlgHist2::ask(const QString& maxFrequencyText) {
    lblMaxFreq->setText(maxFrequencyText);
    // showEvent does not touch the text, so the entry of the last showing has to be removed here.
    edtVmax->clear();
    centreOnScreen(this);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return axis_;
}

}  // namespace tessel2
