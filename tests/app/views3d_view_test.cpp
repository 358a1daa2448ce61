// The Relief View, the Surface View and their dialogs on Qt's offscreen
// platform: places, sizes and texts, the entry checks, every way out of the
// dialogs, the fixed child frames, the pictures against tessel2-cli's, and
// the mouse on the views: drags, the wheel and the status line.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "app/dataview/data_view.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/dialogs/views3d/set_angle_dialog.h"
#include "app/dialogs/views3d/set_magni_dialog.h"
#include "app/dialogs/views3d/set_viewpoint_dialog.h"
#include "app/frame/application.h"
#include "app/frame/child_form.h"
#include "app/frame/main_form.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/views3d/views3d_menu.h"
#include "core/dataset/format_value.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/light_angles.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "imageio/image_io.h"
#include "imageio/qimage_pixels.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::ModalAnswer;
using tessel2::testing::angle;
using tessel2::testing::clickAt;
using tessel2::testing::closeMessage;
using tessel2::testing::hill;
using tessel2::testing::lightClick;
using tessel2::testing::magnification;
using tessel2::testing::shown;
using tessel2::testing::viewpointClicks;

namespace {

// The pointer moved over a window with no button pressed.
void hover(QWidget* widget, QPoint at) {
    // The event goes through sendEvent, so the widget's handler has finished when this returns and
    // the status line can be read on the caller's next line, with no event loop in between.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A left drag on a picture: press, the moves in steps, release. The moves
// come one after another with no drawing between them, as they come from a
// quick hand while a drawing runs.
void drag(QWidget* picture, QPoint from, const QList<QPoint>& through, QPoint to,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Press and release carry the modifiers; mouseMove takes none, so in a Shift drag the moves
    // arrive without Shift. The release has a point of its own, which need not be the last of the
    // moves: what holds at the end of a drag is measured at `to`.
    QTest::mousePress(picture, Qt::LeftButton, modifiers, from);
    for (const QPoint& at : through) QTest::mouseMove(picture, at);
    QTest::mouseRelease(picture, Qt::LeftButton, modifiers, to);
}

// One notch of the wheel, forward (towards the screen) or backward.
void wheelNotch(QWidget* picture, QPoint at, bool forward) {
    // Qt counts wheel angles in eighths of a degree, so 120 is the usual 15 degree step of a mouse
    // wheel. The pixel delta stays empty, as with a plain wheel, and the sign alone gives the
    // direction.
    QWheelEvent wheel(at, picture->mapToGlobal(at), QPoint(), QPoint(0, forward ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &wheel);
}

}  // namespace

class Views3dViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // One folder for the whole run: it holds the dataset, the pictures from tessel2-cli and the
    // saved ones, and goes with the test object.
    QTemporaryDir dir;
    // The path of the dataset, set once in initTestCase. The form and tessel2-cli both read this
    // same file, which is what makes their pictures comparable.
    QString dem;

    // Null when no such view is open, since qobject_cast passes a null pointer on; verifyNoView
    // relies on that. The pointer is fetched afresh from the form at each call, so it is not kept
    // across a command that replaces the view.
    TfrmRelief* reliefView() const { return qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView)); }
    TfrmSurface* surfaceView() const { return qobject_cast<TfrmSurface*>(form->view(ViewKind::SurfaceView)); }

    void openDataset() {
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // What tessel2-cli writes for the arguments.
    RgbImage cliPicture(const QString& subcommand, const QStringList& arguments) {
        // The file is named after the subcommand alone, so a second "relief" picture overwrites
        // the first. That does no harm to earlier results, because the picture is read into memory
        // before this returns.
        const QString out = dir.filePath(subcommand + ".png");
        QProcess cli;
        cli.start(TESSEL2_CLI, QStringList{subcommand, dem, "-o", out} + arguments);
        // waitForFinished is also false when the program could not be started or ran longer than a
        // minute. In these cases, and for an exit code other than 0, the program's messages go to
        // the log and the empty image makes the caller's comparison with a drawn picture fail.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        return readImage(out.toStdString());
    }

    // Read from the label at each call, so it gives the line as it stands after the last event
    // handled.
    QString status() const { return form->statusLabel()->text(); }

    // The options of tessel2-cli surface for the values on the status line.
    QStringList surfaceOptionsOfStatus() const {
        // The pattern is anchored at both ends, so the line must have exactly this form; the
        // Relief View's line, which starts with the light, gives an empty list. The captured
        // figures are passed on as text, without conversion: tessel2-cli gets the very digits
        // shown to the user, and an equal picture proves that the view was drawn from those digits
        // too.
        static const QRegularExpression values("^視点 (\\S+), (\\S+) km 高さ (\\S+) km 光源 方位 (\\S+)° 高度 (\\S+)°$");
        const QRegularExpressionMatch m = values.match(status());
        if (!m.hasMatch()) return {};
        return {"--eye-km", m.captured(1) + "," + m.captured(2), "--eye-height", m.captured(3),
                "--azimuth", m.captured(4), "--altitude", m.captured(5)};
    }

    // The dataset drawn as a relief lit from (90, 110), then as a surface
    // seen from (200, 300) of the Viewpoint Setting window; the surface is active.
    void openBothViews() {
        openDataset();
        answerModals({magnification("1"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        answerModals({magnification("1"), viewpointClicks({200, 300}, angle("35"), {330, 60})});
        form->action(menu::DrawSurface2Item)->trigger();
        QVERIFY(reliefView() && surfaceView());
    }

    // The form keeps open flags in its state beside the windows themselves, and the two must
    // agree. DialogCancelled must be down again as well: a cancel may not outlive the command it
    // ended.
    void verifyNoView() {
        QVERIFY(!reliefView());
        QVERIFY(!surfaceView());
        QVERIFY(!form->state().ReliefOpen);
        QVERIFY(!form->state().SurfaceOpen);
        QVERIFY(!form->state().DialogCancelled);
    }

    // The frame around a child window: fixed at the form's size, no Size or
    // Stay on Top in its system menu, the same size after minimise and restore.
    void verifyFixedFrame(QWidget* child) {
        // The form's parent widget is the MDI frame; size rules, system menu and window buttons
        // belong to the frame and not to the form inside it.
        auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        QVERIFY(frame);
        const QSize size = frame->size();
        // The height must be strictly greater because the title bar comes on top of the form,
        // while side borders may have no width.
        QVERIFY(size.width() >= child->width() && size.height() > child->height());
        // An attempt to grow the frame by 40 pixels each way must leave it as it was.
        frame->resize(size + QSize(40, 40));
        QCOMPARE(frame->size(), size);
        QCOMPARE(frame->minimumSize(), size);
        // startsWith rather than equality, so that anything after the word, such as a shortcut
        // letter, does not hide an entry from the check.
        for (const QAction* action : frame->systemMenu()->actions()) {
            QVERIFY2(!action->text().startsWith("サイズ"), qPrintable(action->text()));
            QVERIFY2(!action->text().startsWith("常に手前に表示"), qPrintable(action->text()));
        }
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Frames without a minimise button, such as the Data View's, skip this part. The QTRY
        // macros run the event loop until the condition holds, since the frame may take its new
        // size only after further events.
        if (frame->windowFlags() & Qt::WindowMinimizeButtonHint) {
            frame->showMinimized();
            QTRY_VERIFY(frame->height() < size.height());
            frame->showNormal();
            QTRY_COMPARE(frame->size(), size);
        }
        // After the restore the form must still fill the frame's inner area exactly.
        QCOMPARE(child->size(), frame->widget()->size());
    }

private slots:
    // Qt Test calls this once, before the first test; the application object already exists, made
    // by QTEST_MAIN.
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("hill.ts2");
        // 40 x 30 cells over 1.2 x 0.9 km. Several expected numbers below rest on this size: the
        // small map's 133 x 100 pixels, its 0.009 km to a pixel, and through it the angles of the
        // light.
        testing::writeGridFile(dem.toStdString(), 40, 30, hill, "標高", 1.2f, 0.9f);
    }

    // Runs before each test, so no view, status text or dialog state passes from one test to the
    // next.
    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }

    // Qt Test calls this after a failed test as well, so the form is closed in that case too.
    void cleanup() { testing::closeMainForm(form); }

    void magnificationDialogKeepsABadEntryOpenAndCancels() {
        openDataset();
        QString complaint;
        bool stayedOpen = false;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetMagni*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Magnification Factor"));
            // Laid out 231 wide, and wider where its caption needs it (dialog_widths_test).
            QVERIFY(dialog->width() >= 231);
            QCOMPARE(dialog->height(), 167);
            QCOMPARE(dialog->Label1->text(), QString("垂直方向の拡大率を入力してください。"));
            QCOMPARE(dialog->Label1->pos(), QPoint(16, 16));
            QCOMPARE(dialog->edtMagni->geometry().topLeft(), QPoint(80, 48));
            QCOMPARE(dialog->edtMagni->width(), 65);
            QCOMPARE(dialog->edtMagni->text(), QString("1"));
            QCOMPARE(dialog->btnOk->geometry(), QRect(80, 88, 65, 25));
            QVERIFY(dialog->btnOk->isDefault());
            QCOMPARE(dialog->btnCancel->geometry(), QRect(80, 128, 65, 25));
            answerModals({closeMessage(&complaint)});
            dialog->edtMagni->setText("2倍");
            dialog->btnOk->click();
            stayedOpen = dialog->isVisible();
            dialog->btnCancel->click();
        }});
        form->action(menu::DrawReliefNormalItem)->trigger();
        QVERIFY(stayedOpen);
        QVERIFY(complaint.contains("2倍"));
        verifyNoView();
    }

    void reliefIsTessel2ClisPicture() {
        openDataset();
        bool ignoredMapAndLabel = false;
        answerModals({magnification("2"), [&](QWidget* modal) {
                          auto* window = qobject_cast<TfrmSetLightSource*>(modal);
                          QVERIFY(window);
                          QCOMPARE(window->windowTitle(), QString("Viewpoint Setting"));
                          QCOMPARE(window->size(), QSize(400, 400));
                          QCOMPARE(window->lblMessage->text(), QString("光源をクリックしてください。"));
                          QCOMPARE(window->lblMessage->geometry().topLeft(), QPoint(8, 8));
                          QCOMPARE(window->lblMessage->width(), 377);
                          // 133 x 100 pixels around x = 200: Trunc(200 - 50 * 1.2 / 0.9) = 133.
                          QCOMPARE(window->imgSmallMap->geometry(), QRect(133, 150, 133, 100));
                          QCOMPARE(fromQImage(window->imgSmallMap->pixmap().toImage()).width(), 133);
                          clickAt(window, 200, 200);  // on the map
                          clickAt(window, 100, 14);   // on the prompt
                          ignoredMapAndLabel = window->isVisible();
                          clickAt(window, 90, 110);
                      }});
        form->action(menu::DrawReliefNormalItem)->trigger();
        QVERIFY(ignoredMapAndLabel);
        TfrmRelief* view = reliefView();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Relief View"));
        QCOMPARE(view->size(), QSize(800 + 16, 616));
        QCOMPARE(view->imgRelief->geometry(), QRect(8, 8, 800, 600));
        QVERIFY(!view->imgLegend->isVisible());
        QCOMPARE(shown(view->imgRelief), cliPicture("relief", {"--magnification", "2", "--light-click", "90,110"}));
        QVERIFY(form->state().ReliefOpen);
        QVERIFY(form->action(menu::FileSavePicItem)->isEnabled());
        verifyFixedFrame(view);

        // Save Picture: the client area, the relief at (8, 8).
        const QString out = dir.filePath("relief.bmp");
        answerModals({chooseFile(out)});
        form->action(menu::FileSavePicItem)->trigger();
        const RgbImage saved = readImage(out.toStdString());
        QCOMPARE(saved.width(), 816);
        QCOMPARE(saved.height(), 616);
        QCOMPARE(saved.at(8 + 400, 8 + 300), shown(view->imgRelief).at(400, 300));

        // The light-source window closed with its close box is Cancel, and the
        // old view is gone all the same.
        answerModals({magnification("1"), [](QWidget* modal) { modal->close(); }});
        form->action(menu::DrawReliefNormalItem)->trigger();
        verifyNoView();
    }

    void surfaceIsTessel2ClisPicture() {
        openDataset();
        QString elevationShown, focalShown, afterEye, complaint;
        QStringList labels;
        bool stayedOpen = false;
        const ModalAnswer elevation = [&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetAngle*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Viewpoint Elevation and Angle"));
            QVERIFY(dialog->width() >= 284);
            QCOMPARE(dialog->height(), 206);
            for (QLabel* l : {dialog->Label1, dialog->Label2, dialog->Label3, dialog->Label4, dialog->Label5})
                labels << l->text();
            elevationShown = dialog->edtElevation->text();
            focalShown = dialog->edtFocalLength->text();
            // A focal length that is no positive number keeps the dialog open.
            answerModals({closeMessage(&complaint)});
            dialog->edtFocalLength->setText("0");
            dialog->btnOk->click();
            stayedOpen = dialog->isVisible();
            dialog->edtFocalLength->setText("28");
            dialog->btnOk->click();
        };
        answerModals({magnification("3"), [&](QWidget* modal) {
                          auto* window = qobject_cast<TfrmSetViewpoint2*>(modal);
                          QVERIFY(window);
                          QVERIFY(!qobject_cast<TfrmSetLightSource*>(modal));
                          QCOMPARE(window->windowTitle(), QString("Viewpoint Setting"));
                          QCOMPARE(window->lblMessage->text(), QString("視点をクリックしてください。"));
                          answerModals({elevation});
                          clickAt(window, 200, 300);
                          afterEye = window->lblMessage->text();
                          clickAt(window, 330, 60);
                      }});
        form->action(menu::DrawSurface2Item)->trigger();

        QCOMPARE(labels, (QStringList{"視点の高さと画角を設定してください。", "視点の高さ：", "km",
                                      "画角（35mmカメラ換算値）：", "mm"}));
        const AppState& s = form->state();
        // Half the 0.9 km to the centre above the mean height.
        QVERIFY(std::fabs(elevationShown.toDouble() - (0.45 + s.MeanHeight)) < 1e-6);
        QCOMPARE(focalShown, QString("35"));
        QVERIFY(stayedOpen);
        QVERIFY(complaint.contains("正の数"));
        QCOMPARE(afterEye, QString("光源をクリックしてください。"));
        TfrmSurface* view = surfaceView();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Surface View"));
        QCOMPARE(view->size(), QSize(976, 616));
        QCOMPARE(view->imgSurface->geometry(), QRect(8, 8, 960, 600));
        QCOMPARE(view->Label1->pos(), QPoint(256, 624));
        QCOMPARE(view->Label1->text(), QString("高さ："));
        QCOMPARE(shown(view->imgSurface), cliPicture("surface", {"--magnification", "3", "--eye-click", "200,300",
                                                                  "--focal", "28", "--light-click", "330,60"}));
        QVERIFY(form->state().SurfaceOpen);
        verifyFixedFrame(view);
    }

    void everyWayOutOfTheSurfaceDialogsLeavesNoView() {
        openDataset();
        const std::pair<const char*, ModalAnswer> exits[] = {
            {"magnification", [](QWidget* modal) { qobject_cast<TfrmSetMagni*>(modal)->btnCancel->click(); }},
            {"close box at the eye", [](QWidget* modal) { modal->close(); }},
            {"elevation dialog",
             [](QWidget* modal) {
                 answerModals({[](QWidget* angle) { qobject_cast<TfrmSetAngle*>(angle)->btnCancel->click(); }});
                 clickAt(modal, 200, 300);
             }},
            {"close box at the light",
             [](QWidget* modal) {
                 answerModals({angle("35")});
                 clickAt(modal, 200, 300);
                 modal->close();
             }},
        };
        for (const auto& [name, exit] : exits) {
            // A Surface View drawn before goes at the start of the command.
            answerModals({magnification("1"), viewpointClicks({200, 300}, angle("35"), {330, 60})});
            form->action(menu::DrawSurface2Item)->trigger();
            QVERIFY2(surfaceView(), name);
            if (std::string(name) == "magnification")
                answerModals({exit});
            else
                answerModals({magnification("1"), exit});
            form->action(menu::DrawSurface2Item)->trigger();
            QVERIFY2(!surfaceView(), name);
            verifyNoView();
        }
    }

    void aNarrowRegionsWindowRefusesAnEyeAboveTheCentre() {
        // 3 x 600 cells over 0.03 x 6 km: the small map is no pixel wide.
        const QString thin = dir.filePath("thin.ts2");
        testing::writeGridFile(thin.toStdString(), 3, 600, [](int x, int y) { return float(x + y); }, "標高", 0.03f, 6);
        answerModals({chooseFile(thin)});
        form->action(menu::FileOpenItem)->trigger();
        QString refusal;
        answerModals({magnification("1"), [&](QWidget* modal) {
                          QVERIFY(qobject_cast<TfrmSetViewpoint2*>(modal));
                          answerModals({closeMessage(&refusal)});
                          clickAt(modal, 200, 200);
                          QVERIFY(modal->isVisible());
                          answerModals({angle("35")});
                          clickAt(modal, 200, 300);
                          clickAt(modal, 330, 60);
                      }});
        form->action(menu::DrawSurface2Item)->trigger();
        QCOMPARE(refusal, QString("視点を領域の中心の真上や真下に置くことはできません。ほかの位置をクリックしてください。"));
        QVERIFY(surfaceView());
    }

    void fileCloseClosesBothViews() {
        openBothViews();
        form->action(menu::FileCloseItem)->trigger();
        QTRY_COMPARE(form->mdiArea()->subWindowList().size(), 0);
        verifyNoView();
    }

    void everyChildWindowKeepsAFixedFrame() {
        openDataset();
        verifyFixedFrame(form->dataView());
        answerModals({[](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(form->view(ViewKind::PlaneView));
        verifyFixedFrame(form->view(ViewKind::PlaneView));
        // The Data View has the close box alone.
        auto* frame = qobject_cast<QMdiSubWindow*>(form->dataView()->parentWidget());
        QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void theLightWindowsShowTheLightUnderThePointer() {
        openDataset();
        QString overWindow, overMap;
        answerModals({magnification("1"), [&](QWidget* modal) {
                          // (90, 110): the light comes from (-0.99, -0.81, 0.9) km.
                          hover(modal, QPoint(90, 110));
                          overWindow = status();
                          hover(modal, QPoint(200, 200));
                          overMap = status();
                          clickAt(modal, 90, 110);
                      }});
        form->action(menu::DrawReliefNormalItem)->trigger();
        QCOMPARE(overWindow, QString("光源 方位 309.3° 高度 35.1°"));
        QCOMPARE(overMap, QString());
        // The Relief View, now active, shows the light it was drawn with.
        QVERIFY(reliefView());
        QCOMPARE(status(), overWindow);

        // The Viewpoint Setting window: nothing while the eye is picked; then
        // a red cross where the eye was put, and the light under the pointer.
        QString atEye, atLight;
        QRect mark;
        QColor centre, arm, beside;
        bool markHidden = false;
        answerModals({magnification("1"), [&](QWidget* modal) {
                          auto* window = qobject_cast<TfrmSetViewpoint2*>(modal);
                          QVERIFY(window);
                          hover(window, QPoint(330, 60));
                          atEye = status();
                          markHidden = window->shpEyeMark->isHidden();
                          answerModals({angle("35")});
                          clickAt(window, 200, 300);
                          mark = window->shpEyeMark->geometry();
                          const QImage painted = window->grab().toImage();
                          centre = painted.pixelColor(200, 300);
                          arm = painted.pixelColor(204, 300);
                          beside = painted.pixelColor(203, 303);
                          hover(window, QPoint(330, 60));
                          atLight = status();
                          clickAt(window, 330, 60);
                      }});
        form->action(menu::DrawSurface2Item)->trigger();
        QCOMPARE(atEye, QString());
        QVERIFY(markHidden);
        QCOMPARE(mark.center(), QPoint(200, 300));
        QVERIFY(mark.width() <= 15);
        QCOMPARE(centre, QColor(255, 0, 0));
        QCOMPARE(arm, QColor(255, 0, 0));
        QVERIFY(beside != QColor(255, 0, 0));
        // (330, 60): towards (1.3, -1.4, 1) x 0.9 km.
        QCOMPARE(atLight, QString("光源 方位 42.9° 高度 27.6°"));
        QVERIFY(surfaceView());
        QVERIFY(status().startsWith("視点 "));

        // Activating a view shows its own line; closing the active one clears it.
        form->mdiArea()->setActiveSubWindow(reliefView()->subWindow());
        QCOMPARE(status(), overWindow);
        reliefView()->subWindow()->close();
        QTRY_VERIFY(status().startsWith("視点 "));
        surfaceView()->subWindow()->close();
        QTRY_COMPARE(status(), QString());
    }

    void theActiveViewKeepsItsLineWhereThePointerShowsNoCell() {
        openDataset();
        answerModals({magnification("1"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        QVERIFY(reliefView());
        PictureBox* relief = reliefView()->imgRelief;
        QWidget* grid = form->dataView()->sgDataGrid->viewport();
        const QString light = status();
        QVERIFY(light.startsWith("光源 "));
        const auto leave = [](QWidget* widget) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(widget, &event);
        };

        // Over a cell the line tells the cell; off the picture, on the way to
        // the menu, the active relief's light again.
        hover(relief, QPoint(100, 100));
        QVERIFY(status().startsWith("セル ") && status().endsWith(light));
        leave(relief);
        QCOMPARE(status(), light);
        hover(grid, QPoint(60, 30));
        QVERIFY(status().startsWith("セル ") && !status().endsWith(light));
        leave(grid);
        QCOMPARE(status(), light);

        // A surface opened over the relief: the relief's picture, left, gives
        // the line back to the surface.
        answerModals({magnification("1"), viewpointClicks({200, 300}, angle("35"), {330, 60})});
        form->action(menu::DrawSurface2Item)->trigger();
        QVERIFY(surfaceView());
        const QString eye = status();
        QVERIFY(eye.startsWith("視点 "));
        hover(relief, QPoint(100, 100));
        QVERIFY(status().endsWith(light));
        leave(relief);
        QCOMPARE(status(), eye);
        hover(grid, QPoint(60, 30));
        leave(grid);
        QCOMPARE(status(), eye);
    }

    // A menu opened by the keyboard during a drag takes the release: the next
    // move comes without the button, and the drag has ended where it was.
    void aDragWhoseReleaseWentElsewhereEndsThere() {
        openBothViews();
        TfrmRelief* relief = reliefView();
        TfrmSurface* surface = surfaceView();
        QVERIFY(relief && surface);

        form->mdiArea()->setActiveSubWindow(relief->subWindow());
        QTest::mousePress(relief->imgRelief, Qt::LeftButton, {}, QPoint(400, 300));
        QTest::mouseMove(relief->imgRelief, QPoint(500, 250));
        QCoreApplication::processEvents();
        const QString light = status();
        const int reliefFrames = relief->framesDrawn();
        hover(relief->imgRelief, QPoint(100, 500));
        QVERIFY2(status().endsWith(light), qPrintable(status()));
        QCOMPARE(relief->framesDrawn(), reliefFrames + 1);  // the final picture, of the light it had
        hover(relief->imgRelief, QPoint(150, 550));
        QVERIFY(status().endsWith(light));
        QTest::mouseRelease(relief->imgRelief, Qt::LeftButton, {}, QPoint(150, 550));
        QCOMPARE(relief->framesDrawn(), reliefFrames + 1);

        // On the surface the full picture follows at once; the next press
        // orbits from its own point, and the wheel works again.
        form->mdiArea()->setActiveSubWindow(surface->subWindow());
        PictureBox* picture = surface->imgSurface;
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(480, 300));
        QTest::mouseMove(picture, QPoint(520, 300));
        QCoreApplication::processEvents();
        const QString eye = status();
        hover(picture, QPoint(700, 500));
        QCOMPARE(status(), eye);
        QVERIFY(surface->showsFullPicture());
        const QString height = eye.section(" 高さ ", 1).section(" km", 0, 0);
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(300, 100));
        QTest::mouseMove(picture, QPoint(302, 100));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(302, 100));
        QCOMPARE(status().section(" 高さ ", 1).section(" km", 0, 0), height);  // a turn of 1 degree, no climb
        QVERIFY(status() != eye);
        const QString turned = status();
        wheelNotch(picture, QPoint(480, 300), true);
        QVERIFY(status() != turned);
    }

    // The wheel turns over a view that is not active: the surface comes
    // nearer, the status line stays the active relief's.
    void aWheelOverTheInactiveSurfaceLeavesTheStatusLineToTheActiveWindow() {
        openBothViews();
        TfrmRelief* relief = reliefView();
        TfrmSurface* surface = surfaceView();
        const std::string eye = surface->statusText();
        form->mdiArea()->setActiveSubWindow(relief->subWindow());
        const QString light = status();
        QVERIFY2(light.startsWith("光源 "), qPrintable(light));

        wheelNotch(surface->imgSurface, QPoint(480, 300), true);
        QVERIFY(surface->statusText() != eye);
        QCOMPARE(status(), light);

        form->mdiArea()->setActiveSubWindow(surface->subWindow());
        QCOMPARE(status(), QString::fromStdString(surface->statusText()));
    }

    void aDraggedLightIsTessel2ClisRelief() {
        openDataset();
        answerModals({magnification("2"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        TfrmRelief* view = reliefView();
        QVERIFY(view);
        PictureBox* picture = view->imgRelief;
        const RgbImage first = shown(picture);

        // Moves that come quicker than the relief is drawn are never queued:
        // the one drawing that follows shows the last of them. The pointer
        // leaves the picture and comes back.
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(400, 300));
        for (const QPoint at : {QPoint(500, 250), QPoint(900, -40), QPoint(1300, 700), QPoint(560, 170)})
            QTest::mouseMove(picture, at);
        QCOMPARE(view->framesDrawn(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(view->framesDrawn(), 1);
        const RgbImage followed = shown(picture);
        const QString followedStatus = status();
        QVERIFY(followed != first);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(560, 170));
        QCOMPARE(view->framesDrawn(), 2);
        QCOMPARE(shown(picture), followed);
        QCOMPARE(status(), followedStatus);

        // The light of pixel (560, 170) of the 800 x 600 picture, and tessel2-cli's relief for it.
        const LightAngles light = lightOnPicture(560, 170, 800, 600);
        const QString azimuth = qs(angleText(light.azimuth)), altitude = qs(angleText(light.altitude));
        QCOMPARE(status(), "光源 方位 " + azimuth + "° 高度 " + altitude + "°");
        QCOMPARE(followed, cliPicture("relief", {"--magnification", "2", "--azimuth", azimuth, "--altitude", altitude}));

        // Beyond the rim the light lies on the horizon; Save Picture saves the picture as it is now.
        drag(picture, QPoint(10, 10), {QPoint(-200, -200)}, QPoint(-300, 300));
        QCOMPARE(status(), QString("光源 方位 270.0° 高度 0.0°"));
        const RgbImage horizon = cliPicture("relief", {"--magnification", "2", "--azimuth", "270", "--altitude", "0"});
        QCOMPARE(shown(picture), horizon);
        const QString out = dir.filePath("dragged.bmp");
        answerModals({chooseFile(out)});
        form->action(menu::FileSavePicItem)->trigger();
        const RgbImage saved = readImage(out.toStdString());
        QCOMPARE(saved.at(8 + 123, 8 + 456), horizon.at(123, 456));
        QCOMPARE(saved.at(8 + 700, 8 + 50), horizon.at(700, 50));
    }

    void theSurfaceOrbitsZoomsAndIsTessel2ClisPictureForTheStatusLine() {
        openDataset();
        answerModals({magnification("3"), viewpointClicks({200, 300}, angle("28"), {330, 60})});
        form->action(menu::DrawSurface2Item)->trigger();
        TfrmSurface* view = surfaceView();
        QVERIFY(view);
        PictureBox* picture = view->imgSurface;
        const QStringList common{"--magnification", "3", "--focal", "28"};
        auto cliOfStatus = [&] {
            const QStringList values = surfaceOptionsOfStatus();
            return values.isEmpty() ? RgbImage() : cliPicture("surface", common + values);
        };

        // Orbit: a drag out of the picture and back, released 60 right and 30 down of the press.
        const QString before = status();
        drag(picture, QPoint(480, 300), {QPoint(520, 320), QPoint(1500, 900), QPoint(-300, 100), QPoint(530, 320)},
             QPoint(540, 330));
        QVERIFY(status() != before);
        QVERIFY(view->showsFullPicture());
        QCOMPARE(shown(picture), cliOfStatus());

        // A notch of the wheel forward: nearer by a tenth.
        const QString orbited = status();
        const int frames = view->framesDrawn();
        wheelNotch(picture, QPoint(480, 300), true);
        QVERIFY(status() != orbited);
        QTRY_VERIFY(view->framesDrawn() > frames);
        QTest::qWait(TfrmSurface::WheelRestMillis + 50);
        QVERIFY(view->showsFullPicture());
        QCOMPARE(shown(picture), cliOfStatus());

        // Shift + drag: the light half way right of the centre, from the east
        // 60 degrees up; the eye stays.
        const QString eye = status().section(" 光源", 0, 0);
        drag(picture, QPoint(480, 300), {QPoint(100, 100)}, QPoint(630, 300), Qt::ShiftModifier);
        QCOMPARE(status().section(" 光源", 0, 0), eye);
        QVERIFY(status().endsWith("光源 方位 90.0° 高度 60.0°"));
        QCOMPARE(shown(picture), cliOfStatus());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file has to be included here
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(Views3dViewTest)
#include "views3d_view_test.moc"
