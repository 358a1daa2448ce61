#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/overlays_ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessel2 {

// The style of a vector layer (描画 > 重ね合わせ, and スタイル of the layer
// list): its colour (#rrggbb), the width of its lines, the size of its
// points and the attribute that labels its features (or none). "OK" closes
// it only for a colour it can read; otherwise the message shows and the
// dialog stays open. Created for each use.
class TdlgOverlayStyle : public QDialog {
    Q_OBJECT
public:
    TdlgOverlayStyle(QWidget* parent, const OverlayStyleRequest& request);

    // Shows the dialog modally; the style, or nothing when cancelled.
    static std::optional<OverlayStyle> ask(QWidget* parent, const OverlayStyleRequest& request);

    OverlayStyle style() const { return style_; }

    QLabel* lblFile;
    QLineEdit* edtColour;
    QSpinBox* spnWidth;
    QSpinBox* spnSize;
    QComboBox* cmbLabel;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    OverlayStyle style_;
};

}  // namespace tessel2
