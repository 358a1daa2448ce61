#pragma once

#include <QWidget>

class QMdiSubWindow;

namespace tessel2 {

class TMainForm;

// The common base of the main window's child windows (the Data View and every
// view window): the window events that drive the menu. A child form lives in
// a QMdiSubWindow that TMainForm makes for it (TMainForm::addChild /
// showView) and is freed when it closes.
//
// A derived window overrides the events it reacts to and runs its work
// through mainForm().run(...), so that errors are shown and the menu and
// caption follow.
class ChildForm : public QWidget {
    Q_OBJECT
public:
    explicit ChildForm(TMainForm& mainForm);

    TMainForm& mainForm() const { return mainForm_; }
    // The MDI frame around the form (nullptr until it is added).
    QMdiSubWindow* subWindow() const;
    // The form's close was accepted; it is about to be freed.
    bool isClosing() const { return closing_; }

    // The window events, called by TMainForm.
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}
    // May the window close? (Its close box, File Close, Exit.)
    virtual bool FormCloseQuery() { return true; }
    // The window closes.
    virtual void FormClose() {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMainForm& mainForm_;
    bool closing_ = false;
};

}  // namespace tessel2
