/*
 * Gives a map view its right-click menu and its Esc handling for point picks. Menu items and Esc
 * alike go through the main form's run(), so the session's pick state is changed by commands and
 * not here.
 */
#include "app/views/map_point_pick.h"

#include <QKeyEvent>
#include <QMenu>

#include "app/frame/main_form.h"
#include "app/views/view_controls.h"
#include "commands/frame/main_menu.h"
#include "commands/terrain/terrain_commands.h"
#include "commands/terrain/terrain_menu.h"

namespace tessel2 {

void addPointPickMenu(PictureBox* picture, TMainForm& mainForm, std::function<void(QMenu&)> more) {
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    // The handler outlives this call, so it holds its own copy of `more`; the main form is held by
    // reference and must outlive the picture.
    QObject::connect(picture, &QWidget::customContextMenuRequested, picture, [picture, &mainForm, more](const QPoint& at) {
        QMenu menu(picture);
        // Captions and commands come from the main menu's entries, so both menus stay in step.
        for (MenuId id : {menu::DrawViewshedItem, menu::DrawPanoramaItem}) {
            const MenuEntry& entry = mainMenu().entry(id);
            const Command command = entry.command;
            QObject::connect(menu.addAction(QString::fromUtf8(entry.caption.data(), static_cast<int>(entry.caption.size()))),
                             &QAction::triggered, picture, [&mainForm, command] { mainForm.run(command); });
        }
        if (more) more(menu);
        menu.exec(picture->mapToGlobal(at));
    });
}

PointPickEscape::PointPickEscape(QWidget* view, TMainForm& mainForm) : QObject(view), mainForm_(mainForm) {
    view->installEventFilter(this);
}

bool PointPickEscape::eventFilter(QObject* watched, QEvent* event) {
    // Esc is taken only while a pick is pending; otherwise it goes on to the view as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        mainForm_.session().Pick != PointPick::None) {
        mainForm_.run(CancelPointPick);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessel2
