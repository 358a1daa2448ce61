// The program as a desktop program on Qt's offscreen platform: its command
// line, files opened from outside (named on the command line, dropped on the
// window), the recent files and the window's place kept between runs, the
// status line over the cells, the sample.

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/application.h"
#include "app/frame/command_line.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "app/views/relief_view.h"
#include "commands/files/files_menu.h"
#include "commands/frame/help_menu.h"
#include "commands/frame/main_menu.h"
#include "commands/frame/status_line.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/views3d/views3d_menu.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::messageBox;

class DesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    QTemporaryDir dir;

    QString grid(const QString& name, int xCount = 6, int yCount = 4) {
        const QString path = dir.filePath(name);
        tessel2::testing::writeGridFile(path.toStdString(), xCount, yCount, tessel2::testing::cellCode, "標高", 3, 2);
        return path;
    }

    // A drag of `data` entering the window at `at` (in the window), then
    // dropped there, delivered as Qt delivers a drag from the window system:
    // to the widget under the pointer that takes drops (the enter passes on
    // to its parents until one takes it, the drop goes to that one); whether
    // the drop was taken.
    bool dragAndDrop(QMimeData& data, QPoint at) {
        QWidget* target = form->childAt(at);
        if (!target) target = form.get();
        while (!target->isWindow() && !target->acceptDrops()) target = target->parentWidget();
        const QPoint local = target->mapFrom(form.get(), at);
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    // A drag of `urls` alone, dropped in the middle of the window.
    bool dragAndDrop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        return dragAndDrop(data, form->rect().center());
    }

    QStringList recentMenu() const {
        QStringList items;
        for (const QAction* a : form->menu(menu::FileRecentItem)->actions())
            items << (a->isEnabled() ? "" : "-") + a->text();
        return items;
    }

    // The pointer moved to a point of a widget, as the window system reports it.
    static void moveTo(QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    QString status() const { return form->statusLabel()->text(); }
    QString cellText(int x, int y) const { return qs(cellStatusText(form->state(), x, y)); }

    // The pages the program hands to the desktop's browser: here, not to a browser.
    QList<QUrl> browserPages;

public slots:
    void showInBrowser(const QUrl& url) { browserPages << url; }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QDesktopServices::setUrlHandler("file", this, "showInBrowser");
        QVERIFY(dir.isValid());
        // The settings are the test's own (temporary_settings.cpp), not the user's.
        QVERIFY(QSettings("Tessel2", "tessel2").fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(!QSettings("Tessel2", "tessel2").fileName().startsWith(QDir::homePath() + "/.config"));
    }
    void init() {
        QSettings("Tessel2", "tessel2").clear();
        form = tessel2::testing::showMainForm();
        QVERIFY(form);
    }
    void cleanup() { tessel2::testing::closeMainForm(form); }

    void theCommandLine() {
        const struct {
            QStringList arguments;
            bool version, help;
            QString file;
            bool error;
        } cases[] = {
            {{}, false, false, "", false},
            {{"a.ts2"}, false, false, "a.ts2", false},
            {{"--version"}, true, false, "", false},
            {{"-h"}, false, true, "", false},
            {{"--", "-odd.ts2"}, false, false, "-odd.ts2", false},
            {{"--bogus"}, false, false, "", true},
            {{"a.ts2", "b.ts2"}, false, false, "a.ts2", true},
        };
        for (const auto& c : cases) {
            const CommandLine line = parseCommandLine(c.arguments);
            QCOMPARE(line.version, c.version);
            QCOMPARE(line.help, c.help);
            QCOMPARE(line.file, c.file);
            QCOMPARE(!line.error.isEmpty(), c.error);
        }
        // The program answers --version and a bad line before it needs a display.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        program.setProcessEnvironment(environment);
        program.start(TESSEL2_PROGRAM, {"--version"});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), versionText());
        QVERIFY(versionText().startsWith("tessel2 0."));
        program.start(TESSEL2_PROGRAM, {"-platform", "offscreen", "--bogus"});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardError().contains("unknown option --bogus"));
    }

    void aFileNamedOnTheCommandLineOpensAsFileOpenOpensIt() {
        form->openFile(grid("a.ts2"));
        QVERIFY(form->dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));
        QCOMPARE(form->state().XCount, 6);

        // A file that cannot be read: the message, and the window stays as it was.
        form->action(menu::FileCloseItem)->trigger();
        const QString missing = dir.filePath("missing.ts2");
        answerModals({messageBox("Tessel2d", "ファイル \"" + missing +
                                                 "\" を読み込めません（ファイルまたはフォルダが見つかりません）。")});
        form->openFile(missing);
        QVERIFY(!form->dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2"));
    }

    void aFileDroppedOnTheWindowOpensAfterTheSaveQuestion() {
        QVERIFY(!dragAndDrop({QUrl("https://example.org/a.ts2")}));
        QVERIFY(!dragAndDrop({QUrl::fromLocalFile(grid("a.ts2")), QUrl::fromLocalFile(grid("b.ts2"))}));
        QVERIFY(dragAndDrop({QUrl::fromLocalFile(grid("a.ts2"))}));
        QTRY_VERIFY(form->dataView());
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));

        // Over a modified dataset: its question first; Cancel keeps it.
        form->state().Modified = true;
        const QString question = "\"a.ts2\" は変更されています。保存しますか？";
        QString asked;
        answerModals({messageBox("Close", question, QMessageBox::Cancel, &asked)});
        QVERIFY(dragAndDrop({QUrl::fromLocalFile(grid("b.ts2", 3, 3))}));
        QTRY_COMPARE(asked, question);
        QCOMPARE(form->windowTitle(), QString("*Tessel2 [a.ts2]"));
        QVERIFY(form->state().Modified);
        answerModals({messageBox("Close", question, QMessageBox::No)});
        QVERIFY(dragAndDrop({QUrl::fromLocalFile(dir.filePath("b.ts2"))}));
        QTRY_COMPARE(form->windowTitle(), QString("Tessel2 [b.ts2]"));
        QCOMPARE(form->state().XCount, 3);
        QTRY_COMPARE(form->mdiArea()->subWindowList().size(), 1);
    }

    void aFileDroppedOnTheDataViewsBoxesOpensRatherThanBeingTypedIn() {
        form->openFile(grid("a.ts2"));
        auto* region = form->dataView()->findChild<QLineEdit*>("edtRegionName");
        QVERIFY(region);
        const QString regionBefore = region->text();
        const QPoint overRegion = region->mapTo(form.get(), region->rect().center());
        // A file manager offers the file's URL as text too, which a box would type in.
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(grid("b.ts2", 3, 3))});
        file.setText(file.urls().constFirst().toString());
        QVERIFY(dragAndDrop(file, overRegion));
        QTRY_COMPARE(form->state().XCount, 3);
        QCOMPARE(form->windowTitle(), QString("Tessel2 [b.ts2]"));
        QVERIFY(!form->state().Modified);

        // Text that names no file is still the box's.
        region = form->dataView()->findChild<QLineEdit*>("edtRegionName");
        QCOMPARE(region->text(), regionBefore);
        QMimeData text;
        text.setText("山");
        QVERIFY(dragAndDrop(text, region->mapTo(form.get(), region->rect().center())));
        QVERIFY(region->text().contains("山"));
    }

    void theRecentFilesAndTheWindowsPlaceAreKeptBetweenRuns() {
        QCOMPARE(recentMenu(), QStringList{"-（なし）"});
        const QString a = grid("a.ts2"), b = grid("b.ts2");
        form->openFile(a);
        form->action(menu::FileCloseItem)->trigger();
        form->openFile(b);
        QCOMPARE(recentMenu(), (QStringList{"&1 b.ts2  (" + dir.path() + ")", "&2 a.ts2  (" + dir.path() + ")"}));
        form->action(menu::FileCloseItem)->trigger();
        form->setGeometry(40, 50, 700, 500);
        const QRect place = form->geometry();
        QVERIFY(form->close());

        // The next run lists them and opens where the last was closed.
        form = tessel2::testing::showMainForm();
        QCOMPARE(recentMenu().size(), 2);
        QCOMPARE(form->geometry(), place);
        form->menu(menu::FileRecentItem)->actions().at(1)->trigger();
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));
        QVERIFY(recentMenu().at(0).startsWith("&1 a.ts2"));

        // A file that has gone away leaves the list, with a message.
        QVERIFY(QFile::remove(b));
        answerModals({messageBox("Tessel2d", "\"" + b + "\" が見つかりません。最近使ったファイルの一覧から外しました。")});
        form->menu(menu::FileRecentItem)->actions().at(1)->trigger();
        QCOMPARE(recentMenu().size(), 1);
        QCOMPARE(QSettings("Tessel2", "tessel2").value("RecentFiles").toStringList(), QStringList{a});
        QCOMPARE(form->windowTitle(), QString("Tessel2 [a.ts2]"));  // the open dataset stays
    }

    void theWindowOpensInsideTheScreensAvailableArea() {
        const QRect area = form->screen()->availableGeometry();
        QCOMPARE(area, QRect(0, 0, 800, 800));  // the offscreen platform's one screen
        // The first start fills the area, title bar and frame included, as
        // soon as it shows: not only once a timer has run.
        tessel2::testing::closeMainForm(form);
        QSettings("Tessel2", "tessel2").clear();
        form = std::make_unique<TMainForm>();
        form->show();
        QCOMPARE(form->frameGeometry(), area);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->frameGeometry(), area);

        // A place kept from an earlier run (the window's frame): the next run
        // opens it whole on the screen, as large as it was where that fits.
        const struct {
            const char* name;
            QRect kept;
        } cases[] = {
            {"inside", {40, 50, 700, 500}},
            {"the status line below the screen", {40, 500, 700, 500}},
            {"the title bar above the screen", {40, -30, 700, 500}},
            {"on a monitor right of this one, gone", {1700, 50, 700, 500}},
            {"on a monitor above this one, gone", {40, -900, 700, 500}},
            {"a larger screen's whole area", {0, 0, 1920, 1050}},
        };
        for (const auto& c : cases) {
            const QMargins border(form->geometry().left() - form->frameGeometry().left(),
                                  form->geometry().top() - form->frameGeometry().top(),
                                  form->frameGeometry().right() - form->geometry().right(),
                                  form->frameGeometry().bottom() - form->geometry().bottom());
            form->setGeometry(c.kept.marginsRemoved(border));
            QCOMPARE(form->frameGeometry(), c.kept);
            QVERIFY(form->close());
            form = tessel2::testing::showMainForm();
            const QRect opens = form->frameGeometry();
            const QString where = QString("%1: opens at %2,%3 %4x%5")
                                      .arg(c.name)
                                      .arg(opens.x())
                                      .arg(opens.y())
                                      .arg(opens.width())
                                      .arg(opens.height());
            QVERIFY2(area.contains(opens), qPrintable(where));
            QVERIFY2(opens.size() == c.kept.size().boundedTo(area.size()), qPrintable(where));
            if (area.contains(c.kept)) QCOMPARE(opens, c.kept);
        }
    }

    void theStatusLineShowsTheCellUnderThePointer() {
        form->openFile(grid("a.ts2", 6, 4));
        // The Data View's grid: cell (2, 3) is the model's row 2, column 1.
        QTableView* table = form->dataView()->sgDataGrid;
        moveTo(table->viewport(), table->visualRect(table->model()->index(2, 1)).center());
        QCOMPARE(status(), cellText(2, 3));
        QCOMPARE(status(), QString("セル (2, 3)　北西隅から東 0.75 km・南 1.25 km　値 203 m"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(table->viewport(), &leave);
        QCOMPARE(status(), QString());

        // The Plane View: 900 x 600 pixels of 6 x 4 cells, 150 pixels each.
        answerModals({[](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            dialog->edtSetMin->setText("0");
            dialog->edtSetMax->setText("700");
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        auto* plane = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        QVERIFY(plane);
        moveTo(plane->imgPlaneMap, {160, 449});
        QCOMPARE(status(), cellText(2, 3));
        moveTo(plane->imgPlaneMap, {899, 599});
        QCOMPARE(status(), cellText(6, 4));
        QApplication::sendEvent(plane->imgPlaneMap, &leave);
        QCOMPARE(status(), QString());

        // The Relief View, after the extent was edited: the picture's cells count,
        // and the light the view shows stays after the cell, and alone off the
        // picture while the view is active.
        answerModals({testing::magnification("1"), testing::lightClick(60, 60)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        auto* relief = qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView));
        QVERIFY(relief);
        form->dataView()->edtXSize->setText("30");
        const QString light = status();
        QVERIFY2(light.startsWith("光源 方位 "), qPrintable(light));
        moveTo(relief->imgRelief, {10, 10});
        QCOMPARE(status(), cellText(1, 1) + "  " + light);
        moveTo(relief->imgRelief, {751, 150});
        QCOMPARE(status(), cellText(6, 2) + "  " + light);
        QApplication::sendEvent(relief->imgRelief, &leave);
        QCOMPARE(status(), light);
    }

    // ﾍﾙﾌﾟ > 使い方(&U), first in its menu and on with or without a dataset:
    // the guide the build made, in the browser; a message when it is gone.
    void theGuideOpensFromTheHelpMenu() {
        QAction* item = form->action(menu::HelpGuideItem);
        QCOMPARE(form->menu(menu::HelpItem)->actions().first(), item);
        QCOMPARE(item->text(), QString("使い方(&U)"));
        const QString guide = qs(form->session().GuideFile);
        QCOMPARE(guide, QString(TESSEL2_GUIDE_BUILT "/index.html"));
        browserPages.clear();
        QVERIFY(item->isEnabled());
        item->trigger();
        form->action(menu::HelpSampleItem)->trigger();
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(browserPages, QList<QUrl>({QUrl::fromLocalFile(guide), QUrl::fromLocalFile(guide)}));

        form->session().GuideFile = dir.filePath("gone/index.html").toStdString();
        answerModals({messageBox("Tessel2d", "使い方のページ \"" + dir.filePath("gone/index.html") +
                                                 "\" が見つかりません。使い方は Tessel2 のパッケージと共にインストールされます。")});
        item->trigger();
        QCOMPARE(browserPages.size(), 2);
    }

    void aSavedViewIsTheSamePictureOnADarkDesktop() {
        form->openFile(grid("a.ts2", 6, 4));
        const auto saved = [this](const QString& name) {
            const QString out = dir.filePath(name);
            answerModals({tessel2::testing::chooseFile(out)});
            form->action(menu::FileSavePicItem)->trigger();
            return readImage(out.toStdString());
        };
        const auto grey = [](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            dialog->btnOk->click();
        };
        const struct {
            MenuId item;
            std::deque<tessel2::testing::ModalAnswer> answers;
        } views[] = {
            {menu::DrawPlaneMapGrayItem, {grey}},
            {menu::DrawReliefNormalItem, {testing::magnification("1"), testing::lightClick(60, 60)}},
            {menu::DrawSurface2Item,
             {testing::magnification("1"), testing::viewpointClicks({200, 300}, testing::angle("35"), {330, 60})}},
        };
        const QPalette light = QApplication::palette();
        QPalette dark(QColor(53, 53, 53), QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        for (const auto& view : views) {
            answerModals(view.answers);
            form->action(view.item)->trigger();
            const QString name = qs(view.item.name);
            const RgbImage onLight = saved(name + "light.bmp");
            QApplication::setPalette(dark);
            const RgbImage onDark = saved(name + "dark.bmp");
            QApplication::setPalette(light);
            QVERIFY2(onDark == onLight, std::string(view.item.name).c_str());
            QVERIFY(onLight.width() > 0);
            QCOMPARE(onLight.at(0, 0), WindowFaceColour);
            QCOMPARE(onLight.at(onLight.width() - 1, onLight.height() - 1), WindowFaceColour);
        }
    }

    void theSampleOpensFromTheHelpMenu() {
        form->action(menu::HelpSampleItem)->trigger();
        QCOMPARE(form->windowTitle(), QString("Tessel2 [volcano.ts2]"));
        QCOMPARE(form->state().XCount, 61);
        QCOMPARE(form->state().YCount, 87);
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
