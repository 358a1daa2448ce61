#pragma once

class QWidget;

namespace tessel2 {

class TMainForm;

// What the Qt parts of the Ui share: the main window they show their windows
// in, and the cursor.
class QtUiContext {
public:
    explicit QtUiContext(TMainForm& mainForm) : mainForm_(mainForm) {}
    QtUiContext(const QtUiContext&) = delete;
    QtUiContext& operator=(const QtUiContext&) = delete;

    TMainForm& mainForm() const { return mainForm_; }
    // The parent of dialogs and message boxes.
    QWidget* parent() const;
    // The hourglass on (nested) and off.
    void setBusyCursor(bool busy);

private:
    friend class NormalCursor;
    TMainForm& mainForm_;
    int busyDepth_ = 0;    // nested setBusy(true)
    int normalDepth_ = 0;  // nested NormalCursor
};

// While one is alive the normal cursor shows, also inside a command that
// shows the hourglass; the hourglass comes back afterwards. Every dialog and
// message box runs inside one.
class NormalCursor {
public:
    explicit NormalCursor(QtUiContext& ui);
    ~NormalCursor();
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    QtUiContext& ui_;
};

}  // namespace tessel2
