/*
 * Passes mouse clicks on a picture to a MaskDrawing and shows the state that results. The drawing
 * belongs to the caller and is held by reference, so it must outlive the window, and the finished
 * mask is found there and not in the dialog. After each click showDrawing() takes the picture, the
 * message and the state of the buttons afresh from the drawing.
 */
#include "app/dialogs/masks/new_mask_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "app/views/view_controls.h"
#include "core/mask/mask_drawing.h"

namespace tessel2 {

namespace {

constexpr int ClientHeight = 490;

}  // namespace

TfrmNewMask::TfrmNewMask(QWidget* parent, MaskDrawing& drawing) : QDialog(parent), drawing_(drawing) {
    setWindowTitle("New Mask");
    // No border icons: only "OK" and "Cancel" close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(windowFont(ProportionalFontName, 12));
    const MaskPictureGeometry& geometry = drawing.geometry();
    setFixedSize(geometry.clientWidth(), ClientHeight);

    imgRelief = new PictureBox(this, "imgRelief", 8, 8);
    imgRelief->resize(geometry.width(), MaskPictureGeometry::Height);
    imgRelief->setCursor(Qt::CrossCursor);
    connect(imgRelief, &PictureBox::mouseUp, this, &TfrmNewMask::imgReliefMouseUp);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(8, 418, 75, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(91, 418, 75, 25);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    // width() is already the final one here because setFixedSize() ran above. Taking off 16 leaves
    // 8 pixels on either side, so a client width of 400 gives a label of 384.
    lblMessage->setGeometry(8, 454, width() - 16, 20);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Also sets the first state of the buttons, which Qt creates enabled.
    showDrawing();
    centreOnScreen(this);
}

void TfrmNewMask::showDrawing() {
    imgRelief->setImage(drawing_.picture());
    lblMessage->setText(qs(drawing_.message()));
    // Once the polygon is closed the picture takes no more clicks (the
    // drawing ignores them) and the buttons come alive.
    btnOk->setEnabled(drawing_.closed());
    btnCancel->setEnabled(drawing_.closed());
}

void TfrmNewMask::imgReliefMouseUp(int x, int y, Qt::MouseButton button) {
    // Returning here also spares a late right click the wait message and the wait cursor.
    if (drawing_.closed()) return;
    const bool closing = button == Qt::RightButton;
    if (closing) {
        lblMessage->setText(qs(MaskDrawing::WaitMessage));
        // setText() merely schedules a repaint, and the event loop does not run during click()
        // below. Painting at once makes the message visible before the work starts.
        lblMessage->repaint();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    drawing_.click(x, y, closing);
    // Override cursors form a stack, so each one set above has to be taken off once, under the
    // same condition.
    if (closing) QGuiApplication::restoreOverrideCursor();
    // Replaces the wait message with the drawing's own.
    showDrawing();
}

void TfrmNewMask::reject() {
    // Cancel is disabled while the polygon is drawn.
    if (btnCancel->isEnabled()) QDialog::reject();
}

}  // namespace tessel2
