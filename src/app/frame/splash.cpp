/*
 * Shows a fixed-size picture in a modal loop that a single-shot timer ends, so run() returns only
 * after the dialog closes.
 */
#include "app/frame/splash.h"

#include <QLabel>
#include <QTimer>

#include "app/dialogs/dialog_support.h"

namespace tessel2 {

TfrmStartUp::TfrmStartUp(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(640, 400);
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(":/tessel2/splash.png"));
    picture->setGeometry(0, 0, 640, 400);
}

void TfrmStartUp::run(int milliseconds, const std::function<void()>& then) {
    centreOnScreen(this);
    // Set before exec(), which blocks; then() runs while the picture still shows.
    QTimer::singleShot(milliseconds, this, [this, then] {
        then();
        accept();
    });
    exec();
}

}  // namespace tessel2
