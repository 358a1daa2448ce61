/*
 * Lets the user set the two bounds of a range, with the lowest and highest values shown for
 * reference. The request brings its values as ready-made texts, which go unchanged into both the
 * labels and the fields. btnOkClick() turns the field texts into numbers through
 * readRangeEntries(), and ask() returns those numbers once the dialog is accepted.
 */
#include "app/dialogs/maps/set_range_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "commands/frame/dialog_entries.h"
#include "core/error.h"

namespace tessel2 {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->adjustSize();
    l->move(left, top);
    return l;
}

QLabel* valueLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The width is fixed so that a long number is cut off instead of running into the next column.
    // The left value ends at 72 + 65 = 137, before the caption at 168, and the right one at 224 +
    // 65 = 289, inside the window's 310.
    l->setGeometry(left, top, 65, l->fontMetrics().height());
    return l;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, 57, 21);
    return edit;
}

}  // namespace

TfrmSetRange::TfrmSetRange(QWidget* parent, const RangeDialogRequest& r) : QDialog(parent) {
    setWindowTitle("Range");
    // A dialog frame without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(310, 192);

    Label1 = label(this, "Label1", qs(r.prompt), 16, 16);
    label(this, "Label2", "最小値：", 16, 48);
    lblMin = valueLabel(this, "lblMin", qs(r.lowest), 72, 48);
    label(this, "Label3", "最大値：", 168, 48);
    lblMax = valueLabel(this, "lblMax", qs(r.highest), 224, 48);
    Label4 = label(this, "Label4", qs(r.lowerLabel), 16, 80);
    // The field gets the same text as the label above it, so "OK" without an edit sends the
    // request's own texts to the parser.
    edtSetMin = field(this, "edtSetMin", qs(r.lowest), 80, 72);
    Label5 = label(this, "Label5", qs(r.upperLabel), 168, 80);
    edtSetMax = field(this, "edtSetMax", qs(r.highest), 232, 72);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(120, 112, 73, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(120, 152, 73, 25);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSetRange::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc too: QDialog's own
    setTabOrder(edtSetMin, edtSetMax);
    edtSetMin->setFocus();
}

void TfrmSetRange::btnOkClick() {
    try {
        // Both texts are read in one call, so bounds_ changes as a pair or, when the call throws,
        // not at all.
        bounds_ = readRangeEntries(edtSetMin->text().toStdString(), edtSetMax->text().toStdString());
    } catch (const Error& e) {
        showMessageBox(this, qs(e.japanese()), QMessageBox::Critical);
        // Leaving before accept() keeps the dialog open with the typed texts still in the fields.
        return;
    }
    accept();
}

std::optional<RangeBounds> TfrmSetRange::ask(QWidget* parent, const RangeDialogRequest& request) {
    TfrmSetRange dialog(parent, request);
    centreOnScreen(&dialog);
    // Any result but Accepted leaves bounds_ unread, as it has been filled from the entries only
    // after a successful "OK".
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.bounds();
}

}  // namespace tessel2
