#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dataview/data_view.h"
#include "app/frame/child_form.h"
#include "app/frame/recovery_timer.h"
#include "app/frame/settings.h"
#include "app/ui/qt_ui.h"
#include "commands/frame/command_table.h"
#include "commands/frame/session.h"
#include "core/dataset/app_state.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace tessel2 {

class ChildForm;

// The program's frame: a multiple-document window whose menu is built from
// the program's menu (mainMenu) and whose client area (a QMdiArea) holds the Data View and the
// views. It owns the state, the session and the command table; every menu
// item runs its command from CommandTable through run().
//
// Adding a view window: derive it from ChildForm, create it in the method of
// its family's Qt part of the Ui (app/ui/) that shows it, and hand it to
// showView(kind, form): the previous window of that kind goes, the new one
// becomes the active child.
//
// A file dropped on the window opens as one named on the command line does
// (openFile). The recent files, the file dialogs' folders and the window's
// place and size are kept between runs (ProgramSettings).
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    AppState& state() { return *state_; }
    Session& session() { return session_; }
    QtUi& ui() { return ui_; }
    ProgramSettings& settings() { return settings_; }
    QMdiArea* mdiArea() const { return mdiArea_; }

    // Opens a file named from outside the menu (the command line, a drop) as
    // OpenFileByName does.
    void openFile(const QString& path);
    // At start: the changes that earlier runs left unsaved, offered one by
    // one (OfferRecoveredDatasets).
    void offerRecovery();
    // The run's recovery file, written while changes wait to be saved.
    const RecoveryTimer& recovery() const { return recovery_; }

    // Runs a menu command or a window's handler as the top level does: an
    // error it does not handle is shown, the program goes on, and the menu
    // and caption follow the session afterwards.
    void run(const std::function<void(Session&)>& handler);

    // The menu item's action (for a submenu its QMenu's menuAction()); the
    // actions are named after the items ("FileOpenItem").
    QAction* action(MenuId id) const;
    // The submenu of an item that opens one, else nullptr.
    QMenu* menu(MenuId id) const;

    // Mirrors Session.Menu onto the actions (an action is enabled when its
    // item can be chosen: it and every submenu above it are enabled; its
    // text is the item's caption now), the caption onto the window title
    // (windowCaption), and Session.RecentFiles onto the recent files' menu
    // and the settings. The recovery file follows the dataset.
    void refreshFrame();

    // Puts a form into the client area as a child window in a fixed frame
    // with the given border icons (ChildFrame) and activates it.
    QMdiSubWindow* addChild(ChildForm* form, Qt::WindowFlags flags = ViewFrame);
    // The window of a view kind: replaces the one before it (closed without
    // asking) and activates it; `flags` as for addChild.
    void showView(ViewKind kind, ChildForm* form, Qt::WindowFlags flags = ViewFrame);
    // Closes the window of a view kind, if one is open.
    void closeView(ViewKind kind);
    ChildForm* view(ViewKind kind) const;

    // The text of the status line (lblStatus). It stays while a menu's
    // item tips pass over the status bar.
    void setStatusText(const QString& text);
    QLabel* statusLabel() const { return lblStatus_; }
    // What the line shows while the pointer is over no cells: the active
    // child window's own text (ChildForm::statusText).
    std::string activeViewStatusText() const;

    // The Data View, while it exists.
    TfrmData* dataView() const { return dataView_; }
    void setDataView(TfrmData* form);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void placeOnScreen();
    void placeOnceFramed();
    void subWindowActivated(QMdiSubWindow* window);
    void showRecentFiles();

    ProgramSettings settings_;
    std::unique_ptr<AppState> state_;
    QtUi ui_;
    Session session_;
    RecoveryTimer recovery_;
    CommandTable commands_;
    QMdiArea* mdiArea_;
    QLabel* lblStatus_;
    // By the items' places in the menu.
    std::vector<QAction*> actions_;
    std::vector<QMenu*> menus_;
    std::array<QPointer<ChildForm>, 6> views_;  // by ViewKind
    QPointer<TfrmData> dataView_;
    QPointer<ChildForm> activeChild_;
    std::vector<std::string> recentShown_;  // the recent files the menu lists
    bool fillsWorkArea_ = false;  // the first start: no place was kept
    bool framePlaced_ = false;    // placed again once the frame was known
};

}  // namespace tessel2
