/*
 * Edits the drawing style of one overlay file in a modal dialog. ask() builds the dialog from the
 * request, runs it and hands back a copy of style_, which btnOkClick() fills just before
 * accepting. The colour is free text and goes through parseOverlayStyle(), while the spin boxes
 * and the list limit the other values by themselves.
 */
#include "app/dialogs/maps/overlay_style_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "core/error.h"

namespace tessel2 {

namespace {

constexpr const char* NoLabel = "（なし）";

void label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->adjustSize();
    l->move(left, top);
}

QSpinBox* spinBox(QWidget* parent, const char* name, int value, int highest, int left, int top) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range has to come before the value, because a spin box clamps to the range in force.
    // With Qt's default of 0 to 99, a value of 120 would be stored as 99.
    box->setRange(1, highest);
    box->setValue(value);
    box->setSuffix(" px");
    box->setGeometry(left, top, 80, 22);
    return box;
}

}  // namespace

TdlgOverlayStyle::TdlgOverlayStyle(QWidget* parent, const OverlayStyleRequest& r) : QDialog(parent) {
    setWindowTitle("重ね合わせのスタイル");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(300, 232);

    lblFile = new QLabel(QFileInfo(qs(r.file)).fileName(), this);
    lblFile->setObjectName("lblFile");
    lblFile->setGeometry(16, 16, 268, lblFile->fontMetrics().height());
    // The label shows the file name alone and cuts off what is wider than 268 pixels, so the full
    // path is kept in the tooltip.
    lblFile->setToolTip(qs(r.file));
    label(this, "Label1", "色（#rrggbb）：", 16, 52);
    edtColour = new QLineEdit(qs(colourText(r.initial.colour)), this);
    edtColour->setObjectName("edtColour");
    edtColour->setGeometry(128, 48, 80, 21);
    label(this, "Label2", "線の太さ：", 16, 84);
    spnWidth = spinBox(this, "spnWidth", r.initial.width, MaxOverlayWidth, 128, 80);
    label(this, "Label3", "点の大きさ：", 16, 116);
    spnSize = spinBox(this, "spnSize", r.initial.pointSize, MaxOverlayPointSize, 128, 112);
    label(this, "Label4", "ラベルの属性：", 16, 148);
    cmbLabel = new QComboBox(this);
    cmbLabel->setObjectName("cmbLabel");
    cmbLabel->setGeometry(128, 144, 156, 22);
    cmbLabel->addItem(NoLabel);
    for (const std::string& name : r.attributes) cmbLabel->addItem(qs(name));
    const int chosen = cmbLabel->findText(qs(r.initial.label));
    // Entry 0 is the one for no label, so attribute i of the request sits at i + 1. With NAME and
    // TYPE offered, an initial label of TYPE selects 2. A label that is not among the attributes
    // gives -1 from findText() and falls back to 0, as an empty one does.
    cmbLabel->setCurrentIndex(r.initial.label.empty() || chosen < 0 ? 0 : chosen);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(64, 188, 73, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(164, 188, 73, 25);
    connect(btnOk, &QPushButton::clicked, this, &TdlgOverlayStyle::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    edtColour->setFocus();
}

void TdlgOverlayStyle::btnOkClick() {
    try {
        // This replaces the whole of style_, so the width, size and label must be set after it.
        // When the parser throws, the assignment does not happen and style_ keeps its former
        // value.
        style_ = parseOverlayStyle("color=" + edtColour->text().trimmed().toStdString());
    } catch (const Error& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        return;
    }
    style_.width = spnWidth->value();
    style_.pointSize = spnSize->value();
    // Tested by index and not by text, so the wording of the first entry never ends up in the
    // style as an attribute name.
    style_.label = cmbLabel->currentIndex() > 0 ? cmbLabel->currentText().toStdString() : "";
    accept();
}

std::optional<OverlayStyle> TdlgOverlayStyle::ask(QWidget* parent, const OverlayStyleRequest& request) {
    TdlgOverlayStyle dialog(parent, request);
    centreOnScreen(&dialog);
    // accept() is called in btnOkClick() alone, so an accepted dialog has a complete style_.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.style();
}

}  // namespace tessel2
