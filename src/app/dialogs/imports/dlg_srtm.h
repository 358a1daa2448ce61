#pragma once

#include <optional>

#include "app/dialogs/imports/no_escape_dialog.h"

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The centre of an SRTM window in degrees and minutes (caption "SRTM"). One
// instance serves the whole run. The command writes the permitted ranges into
// lblLat / lblLon and the middle of the tile into the edits. "OK" accepts
// only whole numbers; anything else is reported and the dialog stays open
// with the entered texts. There is no cancel button: closing the dialog
// otherwise gives no centre.
class TDlgSrtm : public NoEscapeDialog {
    Q_OBJECT
public:
    explicit TDlgSrtm(QWidget* parent);

    // Writes the texts, shows the dialog modally in the middle of the screen;
    // the entered centre, or nothing when it was closed without OK.
    std::optional<SrtmCenter> run(const SrtmDialogTexts& texts);

    QLabel* lblLat;
    QLabel* lblLon;
    QLineEdit* edtLatDeg;
    QLineEdit* edtLatMin;
    QLineEdit* edtLonDeg;
    QLineEdit* edtLonMin;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow: the focus to edtLatDeg

private:
    void OKBtnClick();

    SrtmCenter entered_;
};

}  // namespace tessel2
