/*
 * Stacks the rows of a dialog downwards: each added row is placed at top_ and moves it on, and
 * addButtons ends the stack and fixes the dialog's size. Rows must therefore be added in display
 * order and the buttons last. The dialog owns the widgets, so the TerrainFields object may go once
 * they are made.
 */
#include "app/dialogs/terrain/terrain_dialog_parts.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/frame/qt_strings.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {
constexpr int RowHeight = 30, FieldLeft = 232, FieldWidth = 112;
}

QString numberText(double value) { return qs(shortestText(value)); }

QLineEdit* TerrainFields::add(const char* name, const QString& label, const QString& text) {
    auto* caption = new QLabel(label, dialog_);
    caption->setGeometry(16, top_ + 2, FieldLeft - 20, 18);
    auto* edit = new QLineEdit(text, dialog_);
    edit->setObjectName(name);
    edit->setGeometry(FieldLeft, top_, FieldWidth, 21);
    top_ += RowHeight;
    return edit;
}

QCheckBox* TerrainFields::addCheck(const char* name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, dialog_);
    box->setObjectName(name);
    box->setGeometry(16, top_, FieldLeft + FieldWidth - 16, 21);
    box->setChecked(checked);
    top_ += RowHeight;
    return box;
}

std::pair<QPushButton*, QPushButton*> TerrainFields::addButtons(int width) {
    // Six rows bring top_ from 16 to 196; the buttons then sit at 204 and the dialog is 204 + 25 +
    // 16 = 245 high. With a width of 360, OK spans 90 to 170 and Cancel 190 to 270.
    top_ += 8;
    const int middle = width / 2;
    auto* ok = new QPushButton("OK", dialog_);
    ok->setObjectName("btnOk");
    ok->setGeometry(middle - 90, top_, 80, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", dialog_);
    cancel->setObjectName("btnCancel");
    cancel->setGeometry(middle + 10, top_, 80, 25);
    dialog_->setFixedSize(width, top_ + 25 + 16);
    return {ok, cancel};
}

}  // namespace tessel2
