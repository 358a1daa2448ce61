#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

class DivisionGroup;

// The scattergram's dialog: for each variable its minimum and maximum, the
// bounds of its axis and the divisions. It lives for the whole run; each
// time it shows, the edits are empty, both "２分割" are checked and the
// first lower bound has the focus. "OK" (the default button) closes it only
// when all four bounds are numbers.
class TdlgScat1 : public QDialog {
    Q_OBJECT
public:
    explicit TdlgScat1(QWidget* parent);

    std::optional<ScattergramAxes> ask(const ScattergramDialogTexts& texts);

    // 変数１（横軸）
    QLabel* lblMin;
    QLabel* lblMax;
    QLineEdit* edtHmin;
    QLineEdit* edtHmax;
    DivisionGroup* vdivGroup;  // rbVdiv2..4: XDivisions
    // 変数２（縦軸）
    QLabel* lblMin2;
    QLabel* lblMax2;
    QLineEdit* edtVmin;
    QLineEdit* edtVmax;
    DivisionGroup* hdivGroup;  // rbHdiv2..4: YDivisions
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    ScattergramAxes axes_;
};

}  // namespace tessel2
