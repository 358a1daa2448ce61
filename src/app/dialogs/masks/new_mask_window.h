#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessel2 {

class MaskDrawing;
class PictureBox;

// The New Mask window: the dataset's three-light picture on which the user
// clicks the vertices of a polygon; a right click closes it and fills the
// cells inside. "OK" and "Cancel" come alive only then; until then the window
// cannot be closed. Created for each New Mask, modal, centred on the screen.
class TfrmNewMask : public QDialog {
    Q_OBJECT
public:
    TfrmNewMask(QWidget* parent, MaskDrawing& drawing);

    PictureBox* imgRelief;
    QLabel* lblMessage;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void reject() override;  // Esc, and the window manager's close

private:
    void imgReliefMouseUp(int x, int y, Qt::MouseButton button);
    void showDrawing();

    MaskDrawing& drawing_;
};

}  // namespace tessel2
