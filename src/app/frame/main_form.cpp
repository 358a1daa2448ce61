#include "app/frame/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <optional>
#include <span>
#include <vector>

#include "app/dataview/data_view.h"
#include "app/frame/application.h"
#include "app/frame/child_form.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "app/frame/shared_mnemonics.h"
#include "app/frame/window_place.h"
#include "commands/files/files_menu.h"
#include "commands/files/open_file.h"
#include "commands/files/recent_files.h"
#include "commands/frame/frame_commands.h"
#include "commands/frame/main_menu.h"
#include "commands/frame/recovery_commands.h"

namespace tessel2 {

namespace {

std::size_t indexOf(ViewKind kind) { return static_cast<std::size_t>(kind); }

// The one local file a drag carries, or nothing.
std::optional<QString> draggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return std::nullopt;
    return data->urls().constFirst().toLocalFile();
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      state_(std::make_unique<AppState>()),
      ui_(*this),
      session_(*state_, ui_),
      recovery_(*this, RecoveryFiles(recoveryFolder())),
      mdiArea_(new QMdiArea(this)),
      lblStatus_(new QLabel) {
    setFont(windowFont(ProportionalFontName, 12));
    setWindowIcon(QIcon(":/tessel2/icon.png"));
    setCentralWidget(mdiArea_);
    setAcceptDrops(true);
    // Sees the drags over the child windows' widgets (eventFilter).
    qApp->installEventFilter(this);
    statusBar()->setObjectName("StatusLine");
    session_.RecentFiles = settings_.recentFiles();
    session_.SampleFile = sampleDatasetPath();
    session_.GuideFile = userGuidePath();
    // A widget of the status bar rather than its message: a menu item's
    // (empty) tip replaces the message, but only hides the widget while it shows.
    lblStatus_->setObjectName("lblStatus");
    statusBar()->addWidget(lblStatus_, 1);
    buildMenu();
    showRecentFiles();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::subWindowActivated);
    // The place and size the window was last closed with; the first time,
    // the whole work area.
    fillsWorkArea_ = !restoreGeometry(settings_.mainWindowGeometry());
    placeOnScreen();
    refreshFrame();
}

TMainForm::~TMainForm() {
    // The recovery file stays while changes wait to be saved (the run ends
    // without the window's close); it goes otherwise.
    recovery_.follow();
    // The children go first: their destruction must not reach a half-destroyed frame.
    disconnect(mdiArea_, nullptr, this, nullptr);
    delete mdiArea_;
}

void TMainForm::buildMenu() {
    const std::span<const MenuEntry> entries = mainMenu().entries();
    actions_.assign(entries.size(), nullptr);
    menus_.assign(entries.size(), nullptr);
    // menus[d] receives the items of depth d + 1; depth 0 goes to the menu bar.
    std::vector<QMenu*> menus;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        menus.resize(static_cast<std::size_t>(entry.depth));
        // The recent files' items are made from the session (showRecentFiles).
        const bool opensSubmenu =
            (i + 1 < entries.size() && entries[i + 1].depth > entry.depth) || entry.id == menu::FileRecentItem;
        QAction* action = nullptr;
        if (entry.isSeparator()) {
            action = menus.back()->addSeparator();
        } else if (opensSubmenu) {
            QMenu* submenu = entry.depth == 0 ? menuBar()->addMenu(qs(entry.caption))
                                              : menus.back()->addMenu(qs(entry.caption));
            submenu->setObjectName(qs(entry.name()));
            cycleSharedMnemonics(submenu);
            menus_[i] = submenu;
            menus.push_back(submenu);
            action = submenu->menuAction();
        } else {
            action = entry.depth == 0 ? menuBar()->addAction(qs(entry.caption))
                                      : menus.back()->addAction(qs(entry.caption));
            if (!entry.shortcut.empty()) action->setShortcuts(QKeySequence::listFromString(qs(entry.shortcut)));
            const MenuId id = entry.id;
            connect(action, &QAction::triggered, this, [this, id] {
                // Items whose command is not there yet do nothing.
                if (const Command command = commands_[id]) run(command);
            });
        }
        action->setObjectName(qs(entry.name()));
        actions_[i] = action;
    }
}

QAction* TMainForm::action(MenuId id) const { return actions_[mainMenu().indexOf(id)]; }

QMenu* TMainForm::menu(MenuId id) const { return menus_[mainMenu().indexOf(id)]; }

void TMainForm::run(const std::function<void(Session&)>& handler) { runCommand(session_, handler); }

void TMainForm::openFile(const QString& path) {
    run([file = path.toStdString()](Session& session) { OpenFileByName(session, file); });
}

void TMainForm::offerRecovery() {
    run([this](Session& session) { OfferRecoveredDatasets(session, recovery_.files()); });
}

void TMainForm::refreshFrame() {
    setWindowTitle(QString::fromStdString(windowCaption(session_)));
    const std::span<const MenuEntry> entries = mainMenu().entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].isSeparator()) continue;
        actions_[i]->setEnabled(session_.Menu.usable(entries[i].id));
        if (const QString text = qs(session_.Menu.caption(entries[i].id)); actions_[i]->text() != text)
            actions_[i]->setText(text);
    }
    if (session_.RecentFiles != recentShown_) showRecentFiles();
    recovery_.follow();
}

void TMainForm::showRecentFiles() {
    recentShown_ = session_.RecentFiles;
    settings_.setRecentFiles(recentShown_);
    QMenu* recent = menu(menu::FileRecentItem);
    recent->clear();
    for (std::size_t i = 0; i < recentShown_.size(); ++i) {
        QAction* item = recent->addAction(qs(recentFileCaption(i, recentShown_[i])));
        item->setObjectName(QString("FileRecentFile%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, path = recentShown_[i]] {
            run([path](Session& session) { OpenRecentFile(session, path); });
        });
    }
    if (recentShown_.empty()) recent->addAction("（なし）")->setEnabled(false);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedFile(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const auto file = draggedFile(event->mimeData());
    if (!file) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the drag's source is not kept waiting
    // while a question or a message is up.
    QTimer::singleShot(0, this, [this, path = *file] { openFile(path); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A drag of files is the main window's wherever it enters: the boxes of
    // a child window would take a file manager's drag as text and type the
    // file's name in. Ignored there, Qt passes it on to the parents.
    if (event->type() == QEvent::DragEnter && watched != this) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && static_cast<QDragEnterEvent*>(event)->mimeData()->hasUrls()) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* TMainForm::addChild(ChildForm* form, Qt::WindowFlags flags) {
    auto* window = new ChildFrame(form, flags);
    mdiArea_->addSubWindow(window);
    window->setWindowIcon(windowIcon());
    window->show();
    window->fixSize();
    mdiArea_->setActiveSubWindow(window);
    return window;
}

void TMainForm::showView(ViewKind kind, ChildForm* form, Qt::WindowFlags flags) {
    closeView(kind);
    views_[indexOf(kind)] = form;
    addChild(form, flags);
}

void TMainForm::closeView(ViewKind kind) {
    ChildForm* form = views_[indexOf(kind)];
    if (form && !form->isClosing() && form->subWindow()) form->subWindow()->close();
    views_[indexOf(kind)] = nullptr;
}

ChildForm* TMainForm::view(ViewKind kind) const { return views_[indexOf(kind)]; }

void TMainForm::setStatusText(const QString& text) { lblStatus_->setText(text); }

std::string TMainForm::activeViewStatusText() const {
    return activeChild_ && !activeChild_->isClosing() ? activeChild_->statusText() : std::string();
}

void TMainForm::setDataView(TfrmData* form) {
    if (dataView_) {
        // A new dataset replaces the old window; its close handlers do not run.
        QMdiSubWindow* old = dataView_->subWindow();
        old->hide();
        old->deleteLater();
    }
    dataView_ = form;
    addChild(form, CloseBoxFrame);
}

void TMainForm::subWindowActivated(QMdiSubWindow* window) {
    // A null window means the frame itself lost the focus or no child is
    // left: no child window changed, so nothing happens.
    if (!window) return;
    auto* form = qobject_cast<ChildForm*>(window->widget());
    if (form == activeChild_) return;
    if (activeChild_ && !activeChild_->isClosing()) activeChild_->FormDeactivate();
    activeChild_ = form;
    if (form && !form->isClosing()) form->FormActivate();
}

// On the first start the window's frame fills the primary screen's work area
// (the screen without the desktop's panels); afterwards it keeps the place
// it was closed with, moved and shrunk into the work area of its screen. The
// frame counts: the title bar and the status line are both on the screen.
void TMainForm::placeOnScreen() {
    if (isMaximized() || isFullScreen()) return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (fillsWorkArea_ && !primary) return;
    const QRect frame = frameGeometry(), client = geometry();
    const QRect target = fillsWorkArea_ ? primary->availableGeometry() : frameInsideScreens(frame);
    if (target == frame) return;
    const QMargins border(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                          frame.bottom() - client.bottom());
    resize(target.size().shrunkBy(border));
    move(target.topLeft());  // a window's position is its frame's
}

// The desktop puts its frame around the window once it is shown, at times
// only after the show is over: the window is placed again with its frame,
// once, as soon as the frame is known.
void TMainForm::placeOnceFramed() {
    if (framePlaced_ || frameGeometry() == geometry()) return;
    framePlaced_ = true;
    placeOnScreen();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placeOnceFramed();
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    placeOnceFramed();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeOnceFramed();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    run([&mayClose](Session& session) { mayClose = MainFormCloseQuery(session); });
    if (mayClose) {
        settings_.setMainWindowGeometry(saveGeometry());
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace tessel2
