#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// A dialog of one field for the Profile window's settings (間隔, 垂直倍率):
// the command reads what was typed.
class TdlgProfileValue : public QDialog {
    Q_OBJECT
public:
    TdlgProfileValue(QWidget* parent, const QString& caption, const QString& prompt, const QString& initial);

    // Shows the dialog modally; the text typed, or nothing when cancelled.
    static std::optional<std::string> ask(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QString& initial);

    QLabel* Label1;
    QLineEdit* edtValue;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

}  // namespace tessel2
