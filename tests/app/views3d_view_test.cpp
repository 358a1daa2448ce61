// The Relief View, the Surface View and their dialogs on Qt's offscreen
// platform: places, sizes and texts, the entry checks, every way out of the
// dialogs, the fixed child frames, and the pictures against tessel2-cli's.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "app/application.h"
#include "app/child_form.h"
#include "app/dialogs/set_angle_dialog.h"
#include "app/dialogs/set_magni_dialog.h"
#include "app/dialogs/set_range_dialog.h"
#include "app/dialogs/set_viewpoint_dialog.h"
#include "app/main_form.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "core/dataset/format_value.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"
#include "scene_dialogs.h"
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

class Views3dViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    QTemporaryDir dir;
    QString dem;

    TfrmRelief* reliefView() const { return qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView)); }
    TfrmSurface* surfaceView() const { return qobject_cast<TfrmSurface*>(form->view(ViewKind::SurfaceView)); }

    void openDataset() {
        answerModals({chooseFile(dem)});
        form->action(MenuId::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // What tessel2-cli writes for the arguments.
    RgbImage cliPicture(const QString& subcommand, const QStringList& arguments) {
        const QString out = dir.filePath(subcommand + ".png");
        QProcess cli;
        cli.start(TESSEL2_CLI, QStringList{subcommand, dem, "-o", out} + arguments);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        return readImage(out.toStdString());
    }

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
        auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        QVERIFY(frame);
        const QSize size = frame->size();
        QVERIFY(size.width() >= child->width() && size.height() > child->height());
        frame->resize(size + QSize(40, 40));
        QCOMPARE(frame->size(), size);
        QCOMPARE(frame->minimumSize(), size);
        for (const QAction* action : frame->systemMenu()->actions()) {
            QVERIFY2(!action->text().startsWith("サイズ"), qPrintable(action->text()));
            QVERIFY2(!action->text().startsWith("常に手前に表示"), qPrintable(action->text()));
        }
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        if (frame->windowFlags() & Qt::WindowMinimizeButtonHint) {
            frame->showMinimized();
            QTRY_VERIFY(frame->height() < size.height());
            frame->showNormal();
            QTRY_COMPARE(frame->size(), size);
        }
        QCOMPARE(child->size(), frame->widget()->size());
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("hill.ts2");
        testing::writeGridFile(dem.toStdString(), 40, 30, hill, "標高", 1.2f, 0.9f);
    }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }

    void cleanup() { testing::closeMainForm(form); }

    void magnificationDialogKeepsABadEntryOpenAndCancels() {
        openDataset();
        QString complaint;
        bool stayedOpen = false;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetMagni*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Magnification Factor"));
            QCOMPARE(dialog->size(), QSize(231, 167));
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
        form->action(MenuId::DrawReliefNormalItem)->trigger();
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
        form->action(MenuId::DrawReliefNormalItem)->trigger();
        QVERIFY(ignoredMapAndLabel);
        TfrmRelief* view = reliefView();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Relief View"));
        QCOMPARE(view->size(), QSize(800 + 16, 616));
        QCOMPARE(view->imgRelief->geometry(), QRect(8, 8, 800, 600));
        QVERIFY(!view->imgLegend->isVisible());
        QCOMPARE(shown(view->imgRelief), cliPicture("relief", {"--magnification", "2", "--light-click", "90,110"}));
        QVERIFY(form->state().ReliefOpen);
        QVERIFY(form->action(MenuId::FileSavePicItem)->isEnabled());
        verifyFixedFrame(view);

        // Save Picture: the client area, the relief at (8, 8).
        const QString out = dir.filePath("relief.bmp");
        answerModals({chooseFile(out)});
        form->action(MenuId::FileSavePicItem)->trigger();
        const RgbImage saved = readImage(out.toStdString());
        QCOMPARE(saved.width(), 816);
        QCOMPARE(saved.height(), 616);
        QCOMPARE(saved.at(8 + 400, 8 + 300), shown(view->imgRelief).at(400, 300));

        // The light-source window closed with its close box is Cancel, and the
        // old view is gone all the same.
        answerModals({magnification("1"), [](QWidget* modal) { modal->close(); }});
        form->action(MenuId::DrawReliefNormalItem)->trigger();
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
            QCOMPARE(dialog->size(), QSize(284, 206));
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
        form->action(MenuId::DrawSurface2Item)->trigger();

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
            form->action(MenuId::DrawSurface2Item)->trigger();
            QVERIFY2(surfaceView(), name);
            if (std::string(name) == "magnification")
                answerModals({exit});
            else
                answerModals({magnification("1"), exit});
            form->action(MenuId::DrawSurface2Item)->trigger();
            QVERIFY2(!surfaceView(), name);
            verifyNoView();
        }
    }

    void aNarrowRegionsWindowRefusesAnEyeAboveTheCentre() {
        // 3 x 600 cells over 0.03 x 6 km: the small map is no pixel wide.
        const QString thin = dir.filePath("thin.ts2");
        testing::writeGridFile(thin.toStdString(), 3, 600, [](int x, int y) { return float(x + y); }, "標高", 0.03f, 6);
        answerModals({chooseFile(thin)});
        form->action(MenuId::FileOpenItem)->trigger();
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
        form->action(MenuId::DrawSurface2Item)->trigger();
        QCOMPARE(refusal, QString("視点を領域の中心の真上や真下に置くことはできません。ほかの位置をクリックしてください。"));
        QVERIFY(surfaceView());
    }

    void fileCloseClosesBothViews() {
        openDataset();
        answerModals({magnification("1"), lightClick(60, 60)});
        form->action(MenuId::DrawReliefNormalItem)->trigger();
        answerModals({magnification("1"), viewpointClicks({200, 300}, angle("35"), {330, 60})});
        form->action(MenuId::DrawSurface2Item)->trigger();
        QVERIFY(reliefView() && surfaceView());
        form->action(MenuId::FileCloseItem)->trigger();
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
        form->action(MenuId::DrawPlaneMapGrayItem)->trigger();
        QVERIFY(form->view(ViewKind::PlaneView));
        verifyFixedFrame(form->view(ViewKind::PlaneView));
        // The Data View has the close box alone.
        auto* frame = qobject_cast<QMdiSubWindow*>(form->dataView()->parentWidget());
        QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
    }
};

QTEST_MAIN(Views3dViewTest)
#include "views3d_view_test.moc"
