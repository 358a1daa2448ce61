/*
 * Builds the controls the statistics dialogs place by pixel coordinates, and keeps the choice of
 * two, three or four divisions. Every widget gets a parent, which owns and deletes it, so callers
 * hold plain pointers. Cancel is connected here, while OK is only created, because each dialog
 * must check its entries before it accepts.
 */
#include "app/dialogs/stats/statistics_dialog_parts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tessel2 {

DivisionGroup::DivisionGroup(QWidget* parent, const char* prefix, int left, int top, int width)
    : QGroupBox("目盛り", parent) {
    setGeometry(left, top, width, 49);
    const char* captions[] = {"２分割", "３分割", "４分割"};
    // For a width of 264 the pitch is (264 - 16) / 3 = 82: the buttons start at 12, 94 and 176,
    // each 78 wide, and the last ends at 254, inside the frame.
    const int pitch = (width - 16) / 3;
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QRadioButton(captions[i], this);
        buttons[i]->setObjectName(QString("%1%2").arg(prefix).arg(i + 2));
        buttons[i]->setGeometry(12 + pitch * i, 20, pitch - 4, 21);
    }
    reset();
}

int DivisionGroup::divisions() const {
    if (buttons[0]->isChecked()) return 2;
    if (buttons[1]->isChecked()) return 3;
    return 4;
}

// Radio buttons with the same parent exclude each other, so checking the first clears the other
// two.
void DivisionGroup::reset() { buttons[0]->setChecked(true); }

QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    // The size is measured in the font inherited at this moment, so a dialog has to set its font
    // before it adds captions.
    label->adjustSize();
    label->move(left, top);
    return label;
}

QLabel* valueLabel(QWidget* parent, const char* name, int left, int top, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // By default a label guesses the format, and a value that looks like markup would be drawn as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, label->fontMetrics().height());
    return label;
}

QLineEdit* entryEdit(QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 21);
    return edit;
}

DialogButtons okCancelButtons(QDialog* dialog, const char* okName, const char* cancelName, int left, int top) {
    auto* ok = new QPushButton("OK", dialog);
    ok->setObjectName(okName);
    ok->setGeometry(left, top, 75, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", dialog);
    cancel->setObjectName(cancelName);
    cancel->setGeometry(left + 109, top, 75, 25);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, cancel};
}

}  // namespace tessel2
