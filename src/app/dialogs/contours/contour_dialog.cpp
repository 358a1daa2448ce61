/*
 * Collects contour settings for a drawing or for an exported file. The request fixes the mode: for
 * an export the drawing's rows are hidden and their style is handed back unchanged. OK has the
 * three text entries read by readContourEntries and keeps the dialog open when one is bad, while
 * なし accepts with a default choice. A caller of ask can thus tell Cancel, which returns nothing,
 * from なし, which returns a choice without settings from the fields.
 */
#include "app/dialogs/contours/contour_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "commands/contours/contour_commands.h"
#include "commands/frame/dialog_entries.h"
#include "core/dataset/format_value.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// One entry of the colour box. The box is filled in the order of LineColours, so its index is also
// the index into that array; btnOkClick relies on this.
struct NamedColour {
    const char* name;
    Rgb colour;
};
// The line colours offered; the first is the one maps draw contours in.
constexpr std::array<NamedColour, 6> LineColours{{{"茶", ContourStyle{}.colour},
                                                  {"黒", {0, 0, 0}},
                                                  {"灰", {128, 128, 128}},
                                                  {"白", {255, 255, 255}},
                                                  {"青", {0, 64, 192}},
                                                  {"赤", {200, 0, 0}}}};

QLabel* label(QWidget* parent, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    // Fits the label to its text, since move sets only the position.
    l->adjustSize();
    l->move(left, top);
    return l;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, 81, 21);
    return edit;
}

QSpinBox* widthBox(QWidget* parent, const char* name, int value, int left, int top) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // Set before the value, which Qt brings into the range: a width of 12 shows as 8, and OK then
    // returns 8.
    box->setRange(1, 8);
    box->setSuffix(" px");
    box->setValue(value);
    box->setGeometry(left, top, 65, 21);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(left, top, 73, 25);
    return b;
}

}  // namespace

TdlgContour::TdlgContour(QWidget* parent, const ContourDialogRequest& r) : QDialog(parent), request_(r) {
    setWindowTitle(r.forExport ? "Contour Export" : "Contour");
    // No border icons: the dialog closes through its buttons (Esc is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    // An export has three entry rows and then its buttons at 140; a drawing has three more rows
    // before its buttons at 252.
    setFixedSize(330, r.forExport ? 176 : 288);

    const ContourSettings& initial = r.initial;
    // The range is optional; without one the label stays empty.
    const QString range = r.range ? qs(FormatValue(r.range->lowest) + " ～ " + FormatValue(r.range->highest)) : "";
    label(this, "データの範囲：", 16, 16);
    lblRange = label(this, range, 112, 16);
    lblRange->setObjectName("lblRange");
    label(this, "間隔：", 16, 48);
    edtInterval = field(this, "edtInterval", qs(shortestText(initial.spec.interval)), 112, 44);
    label(this, "基準の高さ：", 16, 80);
    edtBase = field(this, "edtBase", qs(shortestText(initial.spec.base)), 112, 76);
    label(this, "計曲線：", 16, 112);
    edtIndex = field(this, "edtIndex", QString::number(initial.spec.indexEvery), 112, 108);
    label(this, "本ごと（0 でなし）", 200, 112);

    const int buttonsTop = r.forExport ? 140 : 252;
    chkLabels = new QCheckBox("計曲線に高さを書く", this);
    chkLabels->setObjectName("chkLabels");
    chkLabels->setGeometry(16, 140, 200, 21);
    chkLabels->setChecked(initial.style.labels);
    // Labels placed lower than 150 are hidden for an export. This one at 172 and those at 204 go,
    // while the 計曲線 label at 112 stays; a new row has to respect that limit.
    label(this, "線の色：", 16, 172);
    cmbColour = new QComboBox(this);
    cmbColour->setObjectName("cmbColour");
    cmbColour->setGeometry(112, 168, 81, 23);
    for (const NamedColour& c : LineColours) cmbColour->addItem(c.name);
    // A colour that matches no entry leaves the box on its first item, which Qt selected when it
    // was added.
    for (int i = 0; i < static_cast<int>(LineColours.size()); ++i)
        if (LineColours[static_cast<size_t>(i)].colour == initial.style.colour) cmbColour->setCurrentIndex(i);
    label(this, "線の太さ：", 16, 204);
    spnWidth = widthBox(this, "spnWidth", initial.style.width, 112, 200);
    label(this, "計曲線：", 192, 204);
    spnIndexWidth = widthBox(this, "spnIndexWidth", initial.style.indexWidth, 248, 200);
    // Hidden rather than left out, so the member pointers are valid in both modes.
    for (QWidget* w : std::initializer_list<QWidget*>{chkLabels, cmbColour, spnWidth, spnIndexWidth})
        w->setVisible(!r.forExport);
    // The labels of the drawing's rows go with them.
    for (QLabel* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->y() > 150) l->setVisible(!r.forExport);

    // OK, なし and Cancel; OK and Cancel alone side by side in the middle for a file.
    btnOk = button(this, "btnOk", "OK", r.forExport ? 88 : 48, buttonsTop);
    btnOk->setDefault(true);
    btnNone = button(this, "btnNone", "なし", 128, buttonsTop);
    btnNone->setVisible(!r.forExport);
    btnCancel = button(this, "btnCancel", "Cancel", r.forExport ? 168 : 208, buttonsTop);
    connect(btnOk, &QPushButton::clicked, this, &TdlgContour::btnOkClick);
    connect(btnNone, &QPushButton::clicked, this, [this] {
        choice_ = {};
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    edtInterval->setFocus();
    edtInterval->selectAll();
}

void TdlgContour::btnOkClick() {
    // In the order of the texts passed to readContourEntries, because the error's box() is used as
    // an index here: 1 puts the focus in edtBase.
    QLineEdit* const boxes[] = {edtInterval, edtBase, edtIndex};
    ContourSettings settings;
    try {
        settings.spec = readContourEntries(edtInterval->text().toStdString(), edtBase->text().toStdString(),
                                           edtIndex->text().toStdString(), request_.range);
    } catch (const EntryError& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        boxes[e.box()]->setFocus();
        boxes[e.box()]->selectAll();
        return;
    }
    if (request_.forExport) {
        // The hidden widgets are not read for an export; the style that came with the request goes
        // back as it was.
        settings.style = request_.initial.style;
    } else {
        settings.style.labels = chkLabels->isChecked();
        // currentIndex is -1 when nothing is selected; max turns that into the first colour
        // instead of an index outside the array.
        settings.style.colour = LineColours[static_cast<size_t>(std::max(cmbColour->currentIndex(), 0))].colour;
        settings.style.width = spnWidth->value();
        settings.style.indexWidth = spnIndexWidth->value();
    }
    // Reached only after every entry has been read, so a refused OK leaves choice_ as it was.
    choice_.contours = settings;
    accept();
}

std::optional<ContourChoice> TdlgContour::ask(QWidget* parent, const ContourDialogRequest& request) {
    TdlgContour dialog(parent, request);
    centreOnScreen(&dialog);
    // Cancel and Esc both end in reject and return here.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice_;
}

}  // namespace tessel2
