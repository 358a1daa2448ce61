#pragma once

#include <QObject>
#include <functional>

namespace tessel2 {

// Draws a view again as the mouse moves it, never queueing drawings: request()
// asks for one drawing of the latest state once the event loop is free.
// Requests that come while that drawing is pending, or while a drawing runs
// (the moves that arrived meanwhile are delivered after it), collapse into
// the next one; whatever moves arrive, at most one drawing waits.
class LatestDrawing : public QObject {
    Q_OBJECT
public:
    LatestDrawing(QObject* parent, std::function<void()> draw);

    void request();
    // Drops a pending drawing (the view draws its final picture at once).
    void cancel() { pending_ = false; }

private:
    std::function<void()> draw_;
    bool pending_ = false;
};

}  // namespace tessel2
