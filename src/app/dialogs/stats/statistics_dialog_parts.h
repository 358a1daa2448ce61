#pragma once

#include <QGroupBox>
#include <array>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessel2 {

// Controls the statistics dialogs (TdlgHist1, TdlgHist2, TdlgScat1) share.

// The group "目盛り": "２分割", "３分割", "４分割", named prefix + 2, 3, 4
// ("rbDv2"...).
class DivisionGroup : public QGroupBox {
    Q_OBJECT
public:
    DivisionGroup(QWidget* parent, const char* prefix, int left, int top, int width);

    // 2 when "２分割" is checked, else 3 when "３分割" is, else 4.
    int divisions() const;
    // Checks "２分割", as each showing of the dialogs does.
    void reset();

    std::array<QRadioButton*, 3> buttons;
};

// A fixed text at (left, top), sized to it.
QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top);
// A label the dialog fills, at (left, top), `width` wide.
QLabel* valueLabel(QWidget* parent, const char* name, int left, int top, int width);
// An edit at (left, top), `width` wide.
QLineEdit* entryEdit(QWidget* parent, const char* name, int left, int top, int width);

// "OK" (the default button) at (left, top) and "Cancel" beside it, which
// rejects the dialog (as Esc does); the caller connects OK.
struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
};
DialogButtons okCancelButtons(QDialog* dialog, const char* okName, const char* cancelName, int left, int top);

}  // namespace tessel2
