// 可視域 and 展望図 in the window on Qt's offscreen platform: the click that
// puts the point, Esc, the dialogs, the observer dragged over the Relief
// View, and the Panorama View, against tessel2-cli's pictures.

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/terrain/panorama_dialog.h"
#include "app/dialogs/terrain/viewshed_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/panorama_view.h"
#include "app/views/relief_view.h"
#include "commands/files/files_menu.h"
#include "commands/terrain/terrain_menu.h"
#include "commands/terrain/viewshed_layer.h"
#include "imageio/image_io.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::closeMessage;
using tessel2::testing::ModalAnswer;
using tessel2::testing::shown;

namespace {

// The dialog of type D accepted as it comes, or with `edit` holding `text`.
template <typename D>
ModalAnswer acceptDialog(QLineEdit* D::*edit = nullptr, QString text = {}) {
    return [edit, text](QWidget* modal) {
        auto* dialog = qobject_cast<D*>(modal);
        QVERIFY(dialog);
        if (edit) (dialog->*edit)->setText(text);
        dialog->btnOk->click();
    };
}

ModalAnswer cancelFileDialog() {
    return [](QWidget* modal) { QVERIFY(qobject_cast<QDialog*>(modal)); };  // left open: rejected
}

}  // namespace

class TerrainViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    QTemporaryDir dir;
    QString dem;

    TfrmRelief* reliefView() const { return qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView)); }
    QString status() const { return form->statusLabel()->text(); }

    // The middle of cell (x, y) of the 40 x 30 cells over 1.2 x 0.9 km: 800 x 600 pixels.
    static QPoint pixelOf(int x, int y) { return QPoint(x * 20 - 10, y * 20 - 10); }
    static QString kmOf(int x, int y) { return QString("%1,%2").arg((x - 0.5) * 0.03).arg((y - 0.5) * 0.03); }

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

    // A command of the menu that asks for a point: its prompt answered.
    void askForPoint(MenuId item) {
        QString prompt;
        answerModals({closeMessage(&prompt)});
        form->action(item)->trigger();
        QVERIFY(prompt.contains("クリックしてください"));
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("hill.ts2");
        testing::writeGridFile(dem.toStdString(), 40, 30, testing::hill, "標高", 1.2f, 0.9f);
    }
    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }
    void cleanup() { testing::closeMainForm(form); }

    // The observer clicked, then dragged by its mark: the moves that come
    // while the viewshed is computed give one drawing, of the last of them,
    // which is tessel2-cli's picture for that place.
    void theObserverFollowsTheMouseAndTheViewshedItsLastPlace() {
        askForPoint(menu::DrawViewshedItem);
        TfrmRelief* view = reliefView();
        QVERIFY(view);  // drawn to click on
        QString saveMessage;
        answerModals({acceptDialog<TdlgViewshed>(&TdlgViewshed::edtObserverHeight, "5"), closeMessage(&saveMessage),
                      cancelFileDialog()});
        QTest::mouseClick(view->imgRelief, Qt::LeftButton, {}, pixelOf(8, 20));
        QTRY_VERIFY(view->viewshed());
        QCOMPARE(view->viewshed()->observer(), (GridCell{8, 20}));
        QVERIFY(saveMessage.startsWith("可視域の計算結果をファイルに保存します。"));
        QVERIFY(status().startsWith("観測点 8, 20 可視域 "));

        const int frames = view->framesDrawn();
        QTest::mousePress(view->imgRelief, Qt::LeftButton, {}, pixelOf(8, 20) + QPoint(3, -2));
        for (const QPoint at : {pixelOf(12, 18), pixelOf(20, 10), pixelOf(30, 25)}) QTest::mouseMove(view->imgRelief, at);
        QCOMPARE(view->framesDrawn(), frames);
        QCoreApplication::processEvents();
        QCOMPARE(view->framesDrawn(), frames + 1);
        QCOMPARE(view->viewshed()->observer(), (GridCell{30, 25}));
        QTest::mouseRelease(view->imgRelief, Qt::LeftButton, {}, pixelOf(30, 25));
        QVERIFY(status().startsWith("観測点 30, 25 可視域 "));
        QCOMPARE(shown(view->imgRelief), cliPicture("viewshed", {"--at", kmOf(30, 25), "--observer-height", "5"}));
        // The light is dragged elsewhere on the picture, as before.
        const std::string light = status().toStdString();
        QTest::mousePress(view->imgRelief, Qt::LeftButton, {}, pixelOf(2, 2));
        QTest::mouseRelease(view->imgRelief, Qt::LeftButton, {}, pixelOf(2, 2));
        QCOMPARE(view->viewshed()->observer(), (GridCell{30, 25}));
        QVERIFY(status().toStdString() != light);
    }

    void escDropsTheClick() {
        askForPoint(menu::DrawPanoramaItem);
        TfrmRelief* view = reliefView();
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Escape);
        QCOMPARE(form->session().Pick, PointPick::None);
        QTest::mouseClick(view->imgRelief, Qt::LeftButton, {}, pixelOf(10, 10));  // the light's click: no dialog
        QVERIFY(!form->view(ViewKind::PanoramaView));
    }

    void thePanoramaViewShowsTessel2ClisPicture() {
        askForPoint(menu::DrawPanoramaItem);
        answerModals({acceptDialog<TdlgPanorama>(&TdlgPanorama::edtAzimuth, "45")});
        QTest::mouseClick(reliefView()->imgRelief, Qt::LeftButton, {}, pixelOf(5, 27));
        QTRY_VERIFY(form->view(ViewKind::PanoramaView));
        auto* panorama = qobject_cast<TfrmPanorama*>(form->view(ViewKind::PanoramaView));
        QCOMPARE(panorama->windowTitle(), QString("Panorama View"));
        QCOMPARE(panorama->imgPanorama->size(), QSize(1800, 450));
        QCOMPARE(panorama->size(), QSize(1816, 466));
        QVERIFY(status().startsWith("視点 5, 27 高さ 1.6 m 方位 45°"));
        QCOMPARE(shown(panorama->imgPanorama), cliPicture("panorama", {"--at", kmOf(5, 27), "--azimuth", "45"}));
        QVERIFY(form->state().PanoramaOpen);
        panorama->close();
        QTRY_VERIFY(!form->state().PanoramaOpen);
    }
};

QTEST_MAIN(TerrainViewsTest)
#include "terrain_views_test.moc"
