#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The window of a large raster (caption "GDALラスタ"), in the manner of the
// SRTM centre dialog: the raster's size, the centre's column and row, and a
// whole reduction factor K (K x K cells averaged into one). "OK" accepts only
// whole numbers; anything else is reported and the dialog stays open.
// "Cancel", Esc and the close box give nothing.
class TDlgRasterWindow : public QDialog {
    Q_OBJECT
public:
    explicit TDlgRasterWindow(QWidget* parent);

    // Writes the texts, shows the dialog modally in the middle of the screen;
    // the entries, or nothing when it was cancelled.
    std::optional<RasterWindowEntries> run(const RasterWindowDialogTexts& texts);

    QLabel* lblSize;
    QLabel* lblCol;
    QLabel* lblRow;
    QLabel* lblReduce;
    QLineEdit* edtCol;
    QLineEdit* edtRow;
    QLineEdit* edtReduce;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;  // the focus to edtCol

private:
    void OKBtnClick();

    RasterWindowEntries entered_;
};

}  // namespace tessel2
