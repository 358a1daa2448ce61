#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The reduction of an import too large for the grid (caption: the import's
// name), in the manner of the GDAL raster's window dialog: the grid's size
// and a whole factor K (K x K cells averaged into one). "OK" accepts only a
// whole number; anything else is reported and the dialog stays open.
// "Cancel", Esc and the close box give nothing.
class TDlgReduce : public QDialog {
    Q_OBJECT
public:
    explicit TDlgReduce(QWidget* parent);

    // Writes the texts, shows the dialog modally in the middle of the screen;
    // the factor, or nothing when it was cancelled.
    std::optional<int> run(const ReduceDialogTexts& texts);

    QLabel* lblSize;
    QLabel* lblReduce;
    QLineEdit* edtReduce;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;  // the focus to edtReduce, its text selected

private:
    void OKBtnClick();

    int entered_ = 1;
};

}  // namespace tessel2
