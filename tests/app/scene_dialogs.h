#pragma once

// Answers to the dialogs and windows of the relief and surface commands,
// shared by the window tests of the 3-D views and their drapes.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/dialogs/views3d/set_angle_dialog.h"
#include "app/dialogs/views3d/set_magni_dialog.h"
#include "app/dialogs/views3d/set_viewpoint_dialog.h"
#include "app/views/view_controls.h"
#include "imageio/qimage_pixels.h"
#include "support/modal_dialogs.h"

namespace tessel2::testing {

// Types the factor into the Magnification Factor dialog and presses OK.
inline ModalAnswer magnification(const QString& text) {
    return [text](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmSetMagni*>(modal);
        QVERIFY(dialog);
        dialog->edtMagni->setText(text);
        dialog->btnOk->click();
    };
}

// A mouse click at a client point of the light-source or viewpoint window.
inline void clickAt(QWidget* window, int x, int y) { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(x, y)); }

// Clicks the light-source window once.
inline ModalAnswer lightClick(int x, int y) {
    return [x, y](QWidget* modal) {
        QVERIFY(qobject_cast<TfrmSetLightSource*>(modal));
        clickAt(modal, x, y);
    };
}

// Accepts the elevation and angle dialog with its focal length set.
inline ModalAnswer angle(const QString& focal) {
    return [focal](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmSetAngle*>(modal);
        QVERIFY(dialog);
        dialog->edtFocalLength->setText(focal);
        dialog->btnOk->click();
    };
}

// Clicks the Viewpoint Setting window at the eye (answering the elevation and
// angle dialog with `elevation`) and then at the light.
inline ModalAnswer viewpointClicks(QPoint eye, ModalAnswer elevation, QPoint light) {
    return [=](QWidget* modal) {
        QVERIFY(qobject_cast<TfrmSetViewpoint2*>(modal));
        answerModals({elevation});
        clickAt(modal, eye.x(), eye.y());
        clickAt(modal, light.x(), light.y());
    };
}

inline ModalAnswer closeMessage(QString* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *text = box->text();
        box->accept();
    };
}

inline RgbImage shown(const QLabel* box) { return fromQImage(box->pixmap().toImage()); }


}  // namespace tessel2::testing
