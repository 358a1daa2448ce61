/*
 * Collects the axis bounds and divisions of two variables in one reusable modal dialog. The
 * constructor builds two groups of the same layout with variableGroup and spreads their controls
 * over the members. ask loads the extremes and clears the bounds, showEvent resets the divisions
 * and the focus, and OKBtnClick converts everything at once into axes_. That member reaches the
 * caller only when the conversion succeeded and the dialog was accepted.
 */
#include "app/dialogs/stats/dlg_scat1.h"

#include <QGroupBox>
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

namespace {

// One variable's group: its extremes, the bounds of its axis and the divisions.
struct VariableControls {
    // The group box owns these controls; the struct only carries the pointers to the constructor,
    // which copies them into the members.
    QLabel* min;
    QLabel* max;
    QLineEdit* lower;
    QLineEdit* upper;
    DivisionGroup* divisions;
};

// Both groups come from this one layout and differ only in title, left edge and object names. The
// coordinates inside are relative to the group box, not to the dialog.
VariableControls variableGroup(QWidget* parent, const QString& title, int left, const char* minName,
                               const char* maxName, const char* lowerName, const char* upperName,
                               const char* radioPrefix) {
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(left, 8, 224, 168);
    VariableControls c;
    captionLabel(group, "最小値：", 12, 24);
    c.min = valueLabel(group, minName, 68, 24, 148);
    captionLabel(group, "最大値：", 12, 48);
    c.max = valueLabel(group, maxName, 68, 48, 148);
    captionLabel(group, "下限", 12, 80);
    c.lower = entryEdit(group, lowerName, 40, 76, 68);
    captionLabel(group, "上限", 116, 80);
    c.upper = entryEdit(group, upperName, 144, 76, 68);
    c.divisions = new DivisionGroup(group, radioPrefix, 8, 108, 208);
    return c;
}

}  // namespace

TdlgScat1::TdlgScat1(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Scattergram Parameters");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(472, 224);

    // Each group is 224 wide: the first spans 8 to 232 and the second 240 to 464, which leaves 8
    // pixels between them and 8 at the right edge of the 472 wide dialog.
    const VariableControls first =
        variableGroup(this, "変数１（横軸）", 8, "lblMin", "lblMax", "edtHmin", "edtHmax", "rbVdiv");
    const VariableControls second =
        variableGroup(this, "変数２（縦軸）", 240, "lblMin2", "lblMax2", "edtVmin", "edtVmax", "rbHdiv");
    lblMin = first.min;
    lblMax = first.max;
    edtHmin = first.lower;
    edtHmax = first.upper;
    // The first variable pairs the edtH bounds with vdivGroup, and the second the edtV bounds with
    // hdivGroup. Matching the groups by letter instead would exchange the divisions of the two
    // axes.
    vdivGroup = first.divisions;
    lblMin2 = second.min;
    lblMax2 = second.max;
    edtVmin = second.lower;
    edtVmax = second.upper;
    hdivGroup = second.divisions;

    const DialogButtons buttons = okCancelButtons(this, "OKBtn", "CancelBtn", 144, 188);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    connect(OKBtn, &QPushButton::clicked, this, &TdlgScat1::OKBtnClick);
    // By order of creation Tab would go from edtHmax to the first group's radio buttons; this
    // chain takes it through the four bounds first.
    setTabOrder(edtHmin, edtHmax);
    setTabOrder(edtHmax, edtVmin);
    setTabOrder(edtVmin, edtVmax);
}

void TdlgScat1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    hdivGroup->reset();
    vdivGroup->reset();
    edtHmin->setFocus();
}

void TdlgScat1::OKBtnClick() {
    try {
        // Bounds and divisions are both passed first variable first, hence vdivGroup before
        // hdivGroup. An Error keeps the former axes_ and leaves the dialog open.
        axes_ = readScattergramEntries(edtHmin->text().toStdString(), edtHmax->text().toStdString(),
                                       edtVmin->text().toStdString(), edtVmax->text().toStdString(),
                                       vdivGroup->divisions(), hdivGroup->divisions());
    } catch (const Error& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        return;
    }
    accept();
}

std::optional<ScattergramAxes> TdlgScat1::ask(const ScattergramDialogTexts& texts) {
    lblMin->setText(qs(texts.min));
    lblMax->setText(qs(texts.max));
    lblMin2->setText(qs(texts.min2));
    lblMax2->setText(qs(texts.max2));
    for (QLineEdit* edit : {edtHmin, edtHmax, edtVmin, edtVmax}) edit->clear();
    centreOnScreen(this);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return axes_;
}

}  // namespace tessel2
