// 描画 > 等高線 and ファイル > 等高線書き出し on Qt's offscreen platform: the
// Contour dialog, the lines over the Plane, Relief and Surface Views against
// tessel2-cli's pictures, kept over the views' redraws and saved with them,
// and the exported file against tessel2-cli's.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/contours/contour_dialog.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/contours/contours_menu.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/views3d/views3d_menu.h"
#include "imageio/image_io.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"

using namespace tessel2;
using tessel2::testing::angle;
using tessel2::testing::answerModals;
using tessel2::testing::closeMessage;
using tessel2::testing::hill;
using tessel2::testing::lightClick;
using tessel2::testing::magnification;
using tessel2::testing::ModalAnswer;
using tessel2::testing::shown;
using tessel2::testing::viewpointClicks;

namespace {

// Fills the Contour dialog's boxes and presses OK; `seen` gets the dialog.
ModalAnswer contours(const QString& interval, const QString& index, std::function<void(TdlgContour*)> seen = {}) {
    // Captured by value because the answer runs later, inside the trigger() that opens the dialog,
    // when the caller's temporary strings are gone. `seen` runs before the boxes are filled, so it
    // sees what the dialog itself proposed. A failed QVERIFY in here leaves the lambda, not the
    // test, and OK is then not pressed.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<TdlgContour*>(modal);
        QVERIFY(dialog);
        if (seen) seen(dialog);
        dialog->edtInterval->setText(interval);
        dialog->edtIndex->setText(index);
        dialog->btnOk->click();
    };
}

// accept() is protected in QFileDialog, so it is called by name through the meta-object, which
// still reaches the override.
ModalAnswer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// The pixels of a picture in the lines' colour.
QList<QPoint> linePixels(const RgbImage& picture) {
    // Only exact matches with the default style's colour count. The scan goes row by row, so the
    // list is ordered by y, then x: the same pixels give equal lists, and first() and last() are
    // the topmost and bottommost finds.
    QList<QPoint> found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y) == ContourStyle{}.colour) found << QPoint(x, y);
    return found;
}

}  // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around each test: the tests share
// the dataset file and the directory, but each has a fresh main window. Expected pictures are not
// stored. The command line program draws the same file with the values given to the dialogs, so a
// change to one side alone shows up as a difference.
class ContoursViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    QTemporaryDir dir;
    QString dem;

    template <typename View>
    View* view(ViewKind kind) const {
        return qobject_cast<View*>(form->view(kind));
    }

    void openDataset() {
        // The answer is queued first because trigger() returns only after the file dialog has
        // closed. The QVERIFY below ends this helper; the test that called it goes on.
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    // What tessel2-cli writes for the arguments (a picture, or the file's bytes).
    QByteArray cliFile(const QString& subcommand, const QString& out, const QStringList& arguments) {
        // An empty array stands for failure: not started, not finished in 60 s, a nonzero exit
        // code or an unreadable file.
        QProcess cli;
        cli.start(TESSEL2_CLI, QStringList{subcommand, dem, "-o", out} + arguments);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    RgbImage cliPicture(const QString& subcommand, const QStringList& arguments) {
        // Named after the subcommand, so a second "plane" picture replaces the first. The file is
        // decoded before the call returns, so earlier results are not affected.
        const QString out = dir.filePath(subcommand + ".png");
        return cliFile(subcommand, out, arguments).isEmpty() ? RgbImage() : readImage(out.toStdString());
    }

    QString status() const { return form->statusLabel()->text(); }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("hill.ts2");
        // 40 by 30 cells over 1.2 by 0.9 km make square cells of 30 m. The tests write their
        // results under other names, so this file stays the same for all of them.
        testing::writeGridFile(dem.toStdString(), 40, 30, hill, "標高", 1.2f, 0.9f);
    }
    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
    }
    void cleanup() { testing::closeMainForm(form); }

    void theDialogProposesChecksAndOffersNone() {
        openDataset();
        QVERIFY(!form->action(menu::DrawContourItem)->isEnabled());
        answerModals({magnification("1"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        QVERIFY(form->action(menu::DrawContourItem)->isEnabled());

        QString range, interval, base, index, complaint;
        bool labels = false, stayedOpen = false;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgContour*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Contour"));
            range = dialog->lblRange->text();
            interval = dialog->edtInterval->text();
            base = dialog->edtBase->text();
            index = dialog->edtIndex->text();
            labels = dialog->chkLabels->isChecked();
            QCOMPARE(dialog->cmbColour->currentText(), QString("茶"));
            QCOMPARE(dialog->spnWidth->value(), 1);
            QCOMPARE(dialog->spnIndexWidth->value(), 2);
            QVERIFY(dialog->btnNone->isVisible());
            // An interval that puts too many lines in the range keeps it open.
            answerModals({closeMessage(&complaint)});
            // A range of 119.1 m at 0.001 m would need about 119,100 lines, beyond the 10000 named
            // in the message. The answer to that message is queued before the click because the
            // message opens inside click(). Cancel then closes the dialog so that the outer
            // trigger() can return.
            dialog->edtInterval->setText("0.001");
            dialog->btnOk->click();
            stayedOpen = dialog->isVisible();
            dialog->btnCancel->click();
        }});
        form->action(menu::DrawContourItem)->trigger();
        // The hill's 80 to 199.1 m: 5 m gives about 20 lines.
        QCOMPARE(range, QString("80 ～ 199.1"));
        QCOMPARE(interval, QString("5"));
        QCOMPARE(base, QString("0"));
        QCOMPARE(index, QString("5"));
        QVERIFY(labels);
        QVERIFY(stayedOpen);
        QVERIFY(complaint.contains("10000"));

        // The Data View active: no view to draw over.
        form->mdiArea()->setActiveSubWindow(form->dataView()->subWindow());
        QVERIFY(!form->action(menu::DrawContourItem)->isEnabled());
    }

    void overTheReliefTheyAreTessel2ClisAndStayThroughADrag() {
        openDataset();
        answerModals({magnification("2"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        auto* relief = view<TfrmRelief>(ViewKind::ReliefView);
        QVERIFY(relief);
        const RgbImage plain = shown(relief->imgRelief);
        const QStringList light{"--magnification", "2", "--light-click", "90,110"};
        answerModals({contours("10", "5")});
        form->action(menu::DrawContourItem)->trigger();
        const RgbImage withLines = shown(relief->imgRelief);
        QVERIFY(withLines != plain);
        QCOMPARE(withLines, cliPicture("relief", light + QStringList{"--contours", "10,5"}));

        // A drag of the light redraws the relief under the same lines.
        QTest::mousePress(relief->imgRelief, Qt::LeftButton, {}, QPoint(400, 300));
        // No move comes between press and release, so the new light has to follow from the release
        // itself.
        QTest::mouseRelease(relief->imgRelief, Qt::LeftButton, {}, QPoint(560, 170));
        const RgbImage dragged = shown(relief->imgRelief);
        QVERIFY(dragged != withLines);
        const QList<QPoint> lines = linePixels(withLines);
        // Keeps the next comparison from passing on two empty lists, and makes first() and last()
        // below valid.
        QVERIFY(lines.size() > 1000);
        QCOMPARE(linePixels(dragged), lines);

        // Save Picture saves them with it.
        const QString out = dir.filePath("relief.bmp");
        answerModals({chooseFile(out)});
        form->action(menu::FileSavePicItem)->trigger();
        const RgbImage saved = readImage(out.toStdString());
        // The saved picture has a margin of 8 pixels left of and above the relief, so the view's
        // pixel (x, y) is at (x + 8, y + 8) in the file. The first, middle and last line pixels
        // are sampled.
        for (const QPoint& p : {lines.first(), lines[lines.size() / 2], lines.last()})
            QCOMPARE(saved.at(8 + p.x(), 8 + p.y()), ContourStyle{}.colour);

        // なし takes them away; the dialog started from what the view showed.
        QString shownInterval;
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgContour*>(modal);
            QVERIFY(dialog);
            shownInterval = dialog->edtInterval->text();
            dialog->btnNone->click();
        }});
        form->action(menu::DrawContourItem)->trigger();
        QCOMPARE(shownInterval, QString("10"));
        // No pixel in the colour is left, which also shows that this shading has none of its own
        // to be counted as lines.
        QVERIFY(linePixels(shown(relief->imgRelief)).isEmpty());
    }

    void overThePlaneMapAndOnTheSurfaceTheyAreTessel2Clis() {
        openDataset();
        // The proposed range is accepted as it stands. The command line below names no range
        // either, so both sides have to arrive at the same one.
        answerModals({[](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        auto* plane = view<TfrmPlaneMap>(ViewKind::PlaneView);
        QVERIFY(plane);
        answerModals({contours("20", "2")});
        form->action(menu::DrawContourItem)->trigger();
        QCOMPARE(shown(plane->imgPlaneMap), cliPicture("plane", {"--contours", "20,2"}));

        answerModals({magnification("3"), viewpointClicks({200, 300}, angle("28"), {330, 60})});
        form->action(menu::DrawSurface2Item)->trigger();
        auto* surface = view<TfrmSurface>(ViewKind::SurfaceView);
        QVERIFY(surface);
        const RgbImage plain = shown(surface->imgSurface);
        answerModals({contours("10", "5")});
        form->action(menu::DrawContourItem)->trigger();
        QVERIFY(shown(surface->imgSurface) != plain);
        // An orbit keeps them on the ground: the picture of the eye it ends at.
        QTest::mousePress(surface->imgSurface, Qt::LeftButton, {}, QPoint(480, 300));
        QTest::mouseMove(surface->imgSurface, QPoint(520, 320));
        QTest::mouseRelease(surface->imgSurface, Qt::LeftButton, {}, QPoint(540, 330));
        QVERIFY(surface->showsFullPicture());
        const RgbImage withLines = shown(surface->imgSurface);
        QVERIFY(linePixels(withLines).size() > 1000);
        // The test cannot tell from the drag where the eye ends, so it reads the status line: the
        // eye's two coordinates, its height, and the light's azimuth and altitude. They are passed
        // on as text, so the view's picture must be the one that the displayed digits give.
        static const QRegularExpression values("^視点 (\\S+), (\\S+) km 高さ (\\S+) km 光源 方位 (\\S+)° 高度 (\\S+)°$");
        const QRegularExpressionMatch m = values.match(status());
        QVERIFY(m.hasMatch());
        QCOMPARE(withLines, cliPicture("surface", {"--magnification", "3", "--focal", "28", "--eye-km",
                                                   m.captured(1) + "," + m.captured(2), "--eye-height", m.captured(3),
                                                   "--azimuth", m.captured(4), "--altitude", m.captured(5),
                                                   "--contours", "10,5"}));
        // The Plane View keeps its own.
        QCOMPARE(shown(plane->imgPlaneMap), cliPicture("plane", {"--contours", "20,2"}));
    }

    void theExportWritesTessel2ClisFile() {
        openDataset();
        QVERIFY(form->action(menu::FileExportContourItem)->isEnabled());
        const QString out = dir.filePath("hill-window.geojson");
        bool styleHidden = false;
        // One trigger() brings up two dialogs, first the contour dialog and then the file dialog,
        // and the answers are used in that order. Visibility has to be read while the dialog is
        // up; had the callback not run, styleHidden would still be false.
        answerModals({contours("10", "4",
                               [&](TdlgContour* dialog) {
                                   QCOMPARE(dialog->windowTitle(), QString("Contour Export"));
                                   styleHidden = !dialog->chkLabels->isVisible() && !dialog->btnNone->isVisible();
                               }),
                      chooseFile(out)});
        form->action(menu::FileExportContourItem)->trigger();
        QVERIFY(styleHidden);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // cliFile() returns an empty array on failure, which an empty export would equal; this
        // rules that out.
        QVERIFY(bytes.contains("\"elev\""));
        // Compared byte for byte, so the order of the lines and the number format count too.
        QCOMPARE(bytes, cliFile("contour", dir.filePath("hill-cli.geojson"), {"--interval", "10", "--index", "4"}));
    }
};

// Creates the QApplication that initTestCase() casts qApp to, then runs the private slots in the
// order they are declared. The .moc include is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(ContoursViewTest)
#include "contours_view_test.moc"
