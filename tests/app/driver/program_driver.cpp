// A Qt generic plugin that drives the program from inside, as a user does
// through its window, menu and dialogs, for the tests that start the program
// itself (and kill it): QT_PLUGIN_PATH names the folder above generic/,
// QT_QPA_GENERIC_PLUGINS=tessel2-driver loads it, and TESSEL2_DRIVE says
// what to do. What it saw and did goes to stdout, a line each.
//
//   TESSEL2_DRIVE=edit       waits for the Data View of the file named on the
//                            command line, edits cell (2, 3) to 123.456789,
//                            pastes a block at cell (4, 2), and says "ready"
//                            once the recovery file holds the paste; then it
//                            waits to be killed
//   TESSEL2_DRIVE=restore:F  answers はい to the recovery question (and tells
//                            its text and buttons), saves the dataset with
//                            名前を付けて保存 as F (and tells the name the
//                            dialog proposed), and ends the program

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "support/modal_dialogs.h"

namespace {

void say(const QString& line) {
    std::fputs((line + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

template <typename T>
T* widgetNamed(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (T* found = top->findChild<T*>(name); found && found->isVisible()) return found;
    return nullptr;
}

QAction* menuItem(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (QAction* found = top->findChild<QAction*>(name)) return found;
    return nullptr;
}

// Runs `then` once `ready` holds, looking every 20 ms.
void when(const std::function<bool()>& ready, const std::function<void()>& then) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, then] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start(20);
}

QPoint cellCentre(QTableView* grid, int x, int y) {
    const QModelIndex cell = grid->model()->index(y - 1, x - 1);
    grid->scrollTo(cell);
    return grid->visualRect(cell).center();
}

// This run's recovery file ("PID-START-BOOT.ts2"), written at `after` or later.
bool recoveryWrittenSince(const QDateTime& after) {
    const QDir folder(qEnvironmentVariable("XDG_STATE_HOME") + "/Tessel2/recovery");
    const QString own = QString::number(QCoreApplication::applicationPid()) + "-*.ts2";
    for (const QFileInfo& file : folder.entryInfoList({own}, QDir::Files))
        if (file.lastModified() >= after) return true;
    return false;
}

void edit() {
    when([] { return widgetNamed<QTableView>("sgDataGrid") != nullptr; }, [] {
        QTableView* grid = widgetNamed<QTableView>("sgDataGrid");
        tessel2::testing::answerNextModal([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("edtValue")->setText("123.456789");
            dialog->findChild<QPushButton*>("btnOk")->click();
        });
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 3));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 3));
        QGuiApplication::clipboard()->setText("1.5\t-0\r\nNAN\t1e-40\r\n");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 4, 2));
        // The file's times are whole seconds on some file systems.
        const QDateTime pasted = QDateTime::currentDateTime().addSecs(-1);
        menuItem("PasteItem")->trigger();
        say("edited");
        when([pasted] { return recoveryWrittenSince(pasted); }, [] { say("ready"); });
    });
}

void restore(const QString& saveAs) {
    when([] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() && box->text().startsWith("前回終了したときに");
    }, [saveAs] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        say("question: " + box->windowTitle() + " | " + box->text());
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        buttons.sort();
        say("buttons: " + buttons.join(", ") + " | default: " + box->defaultButton()->text());
        box->defaultButton()->click();
        when([] { return widgetNamed<QTableView>("sgDataGrid") != nullptr; }, [saveAs] {
            say("title: " + widgetNamed<QTableView>("sgDataGrid")->window()->windowTitle());
            tessel2::testing::answerNextModal([saveAs](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                say("proposed: " + dialog->selectedFiles().value(0));
                dialog->selectFile(saveAs);
                QMetaObject::invokeMethod(dialog, "accept");
            });
            menuItem("FileSaveAsItem")->trigger();
            say("title: " + widgetNamed<QTableView>("sgDataGrid")->window()->windowTitle());
            menuItem("FileExitItem")->trigger();
        });
    });
}

class DriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")
public:
    QObject* create(const QString&, const QString&) override {
        const QString drive = qEnvironmentVariable("TESSEL2_DRIVE");
        // Once the program's event loop runs.
        QTimer::singleShot(0, qApp, [drive] {
            if (drive == "edit")
                edit();
            else if (drive.startsWith("restore:"))
                restore(drive.mid(8));
            else
                say("unknown drive " + drive);
        });
        return new QObject;
    }
};

}  // namespace

#include "program_driver.moc"
