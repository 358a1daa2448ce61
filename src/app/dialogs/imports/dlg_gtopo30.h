#pragma once

#include <optional>

#include "app/dialogs/imports/no_escape_dialog.h"

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The centre of a GTOPO30 or GLCC window in whole degrees (caption
// "GTOPO30"). One instance serves the whole run. The commands write the
// permitted ranges into lblLat / lblLon and the proposed centre into the
// edits. "OK" accepts only whole numbers; anything else is reported and the
// dialog stays open with the entered texts. There is no cancel button:
// closing the dialog otherwise gives no centre.
class TDlgGtopo30 : public NoEscapeDialog {
    Q_OBJECT
public:
    explicit TDlgGtopo30(QWidget* parent);

    // Writes the texts, shows the dialog modally in the middle of the screen;
    // the entered centre, or nothing when it was closed without OK.
    std::optional<GeoCenter> run(const Gtopo30DialogTexts& texts);

    QLabel* lblLat;
    QLabel* lblLon;
    QLineEdit* edtLat;
    QLineEdit* edtLon;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow: the focus to edtLat

private:
    void OKBtnClick();

    GeoCenter entered_;
};

}  // namespace tessel2
