#pragma once

#include <QMdiSubWindow>
#include <QWidget>
#include <string>

namespace tessel2 {

class TMainForm;

// The frames of the child windows: a single border that keeps the size of
// the window's content, with these border icons only.
// The Data View: the close box.
inline constexpr Qt::WindowFlags CloseBoxFrame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// The view and statistics windows: the system menu and the minimise box.
inline constexpr Qt::WindowFlags ViewFrame = CloseBoxFrame | Qt::WindowMinimizeButtonHint;

// The MDI frame around a child form: as large as the form, never resized by
// the user or maximised, its system menu without "Size" and "Stay on Top".
// Minimised, it shrinks to its title bar; restored, it is fixed again.
class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    ChildFrame(QWidget* form, Qt::WindowFlags flags);
    // A frame freed with its form still open (the main window freed first)
    // closes the form: it no longer reacts to the focus leaving it.
    ~ChildFrame() override;

    // Fixes the frame at its present size (call once it is shown).
    void fixSize();

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize fixedSize_;
};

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
    // The form's close was accepted, or its frame is being freed: it is
    // about to be freed.
    bool isClosing() const { return closing_; }

    // The window events, called by TMainForm.
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}
    // May the window close? (Its close box, File Close, Exit.)
    virtual bool FormCloseQuery() { return true; }
    // The window closes.
    virtual void FormClose() {}
    // What the window itself shows on the status line while it is active
    // (the 3-D views' light and eye); nothing for the others.
    virtual std::string statusText() const { return {}; }
    // The part of the form that is the window's picture (Save Picture): the
    // whole form unless a window says otherwise.
    virtual QRect pictureRect() const { return rect(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class ChildFrame;
    TMainForm& mainForm_;
    bool closing_ = false;
};

}  // namespace tessel2
