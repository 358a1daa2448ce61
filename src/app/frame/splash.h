#pragma once

#include <QDialog>
#include <functional>

namespace tessel2 {

// The start-up picture: a borderless 640 × 400 window in the middle of the
// screen. run() shows it modally; after `milliseconds` it calls `then` (which
// shows the main window) and hides itself.
class TfrmStartUp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStartUp(QWidget* parent = nullptr);

    void run(int milliseconds, const std::function<void()>& then);
};

}  // namespace tessel2
