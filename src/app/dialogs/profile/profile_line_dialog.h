#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/profile_ui.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tessel2 {

// The Profile window's 線の入力 dialog: the line's vertices as text, one
// "x, y" a line (km east and south of the north-west corner), or longitude
// and latitude when the box is ticked (offered on a dataset placed in them).
class TdlgProfileLine : public QDialog {
    Q_OBJECT
public:
    TdlgProfileLine(QWidget* parent, const ProfileLineEntry& initial, bool lonLatOffered);

    // Shows the dialog modally; what was entered, or nothing when cancelled.
    static std::optional<ProfileLineEntry> ask(QWidget* parent, const ProfileLineEntry& initial, bool lonLatOffered);

    QLabel* Label1;
    QPlainTextEdit* memVertices;
    QCheckBox* chkLonLat;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

}  // namespace tessel2
