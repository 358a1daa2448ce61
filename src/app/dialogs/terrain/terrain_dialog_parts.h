#pragma once

#include <QString>
#include <utility>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// A number as the terrain dialogs show it in a field: the shortest text
// that reads back as it.
QString numberText(double value);

// The rows of a terrain dialog, laid from the top: a label and its field, a
// check box, then OK and Cancel.
class TerrainFields {
public:
    explicit TerrainFields(QDialog* dialog) : dialog_(dialog) {}

    QLineEdit* add(const char* name, const QString& label, const QString& text);
    QCheckBox* addCheck(const char* name, const QString& text, bool checked);
    // OK (the default button) and Cancel, centred under the rows; the
    // dialog then takes its fixed size, `width` wide.
    std::pair<QPushButton*, QPushButton*> addButtons(int width);

private:
    QDialog* dialog_;
    int top_ = 16;
};

}  // namespace tessel2
