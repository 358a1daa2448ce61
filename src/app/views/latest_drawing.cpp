/*
 * Collapses many requests into one zero-delay timer call, with pending_ telling whether a drawing
 * is still wanted.
 */
#include "app/views/latest_drawing.h"

#include <QTimer>

namespace tessel2 {

LatestDrawing::LatestDrawing(QObject* parent, std::function<void()> draw) : QObject(parent), draw_(std::move(draw)) {}

void LatestDrawing::request() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // cancel() clears the flag but leaves the timer running, so the late call must do nothing.
        if (!pending_) return;
        // Cleared before drawing, so a request made during draw_() sets a new timer.
        pending_ = false;
        draw_();
    });
}

}  // namespace tessel2
