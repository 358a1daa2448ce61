// The New Mask window on Qt's offscreen platform: a polygon drawn with the
// mouse, the window's states, Save Mask compared with tessel2-cli mask, and a
// plane map of the masked dataset.

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/maps/set_range_dialog.h"
#include "app/dialogs/masks/new_mask_window.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/masks/masks_menu.h"
#include "core/mask/mask_drawing.h"
#include "core/render/plane_maps.h"
#include "imageio/qimage_pixels.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/state_pictures.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;
using tessel2::testing::ModalAnswer;

namespace {

// One mouse click in picture pixels. The button defaults to the left one, so only the click that
// closes the polygon has to name its own.
struct Click {
    int x, y;
    Qt::MouseButton button = Qt::LeftButton;
};

// A polygon that crosses itself, closed by the right click.
const std::vector<Click> Star{{60, 40}, {500, 380}, {30, 200}, {560, 60}, {300, 390, Qt::RightButton}};

// Writes the same clicks for the command line: x and y joined by a comma, points by a colon,
// giving "60,40:500,380:30,200:560,60:300,390". The point of the closing right click is included,
// but not its button.
QString clicksArgument() {
    QStringList pairs;
    for (const Click& c : Star) pairs << QString("%1,%2").arg(c.x).arg(c.y);
    return pairs.join(':');
}

// A smooth hill with its top of 300 at (12, 8). The lowest value on the 23 x 17 grid is at y = 17
// with x = 1 or 23: 300 - 121 - 162 = 17, so no cell is zero or negative.
float hill(int x, int y) { return static_cast<float>(300 - (x - 12) * (x - 12) - 2 * (y - 8) * (y - 8)); }

// Gives an empty array when the file cannot be opened, so two missing files would compare as
// equal; the caller checks for content first.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each test opens the same dataset in a fresh window and draws one polygon in the New Mask window,
// then ends it with OK or Cancel. draw() holds the checks common to both and takes the button as a
// member pointer. The OK path goes on to save the mask, compare the file byte for byte with the
// one the command line tool makes from the same clicks, and look at the plane map; the Cancel path
// checks that nothing changed.
class NewMaskWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Shared by the tests and removed with the test object. The dataset in it is written once, by
    // initTestCase().
    QTemporaryDir dir;
    QString dem;

    AppState& state() { return form->state(); }

    // The window's own checks and the clicks, then `button` once it is closed.
    ModalAnswer draw(QPushButton* TfrmNewMask::*button, bool* checked) {
        // The answer runs later, inside the window's modal loop, so it copies the pointers it
        // needs, and the flag behind `checked` must still exist then. A failed check returns from
        // this function early and leaves the flag false.
        return [=](QWidget* modal) {
            auto* w = qobject_cast<TfrmNewMask*>(modal);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString("New Mask"));
            // 2.3 by 1.7 km: a picture Trunc(2.3 / 1.7 x 400) = 541 pixels wide.
            QCOMPARE(w->size(), QSize(557, 490));
            QCOMPARE(w->imgRelief->geometry(), QRect(8, 8, 541, 400));
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(w->lblMessage->text(), QString("マウスクリックで対象領域を囲んでください（右クリックで閉じる）。"));
            QVERIFY(!w->btnOk->isEnabled());
            QVERIFY(!w->btnCancel->isEnabled());
            // A QDialog is normally dismissed by Esc, so this has to be tested separately from the
            // missing close button.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY2(w->isVisible(), "Esc does not close the window while the polygon is drawn");

            for (const Click& c : Star) {
                // Checked ahead of the right click too, so four points alone must not enable OK.
                QVERIFY(!w->btnOk->isEnabled());
                QTest::mouseClick(w->imgRelief, c.button, {}, QPoint(c.x, c.y));
            }
            QVERIFY(w->btnOk->isEnabled());
            QVERIFY(w->btnCancel->isEnabled());
            QCOMPARE(w->lblMessage->text(), QString("よろしいですか？"));
            // Taken before the extra click below, as the picture to compare with.
            const QImage picture = w->imgRelief->pixmap().toImage();
            QCOMPARE(picture.pixelColor(60, 40), QColor(0, 255, 0));  // the outline starts at the first click
            QCOMPARE(picture.pixelColor(2, 2), QColor(255, 255, 255));

            QTest::mouseClick(w->imgRelief, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(w->imgRelief->pixmap().toImage(), picture);  // no more clicks once closed
            *checked = true;
            (w->*button)->click();
        };
    }

    // Counts the cells whose mask value is negative, which marks them as outside the polygon.
    // Cells are numbered from 1, and each comparison adds 0 or 1.
    int cellsOutside() {
        int n = 0;
        for (int y = 1; y <= state().YCount; ++y)
            for (int x = 1; x <= state().XCount; ++x) n += state().MaskData[x][y] < 0;
        return n;
    }

private slots:
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("dem.ts2");
        testing::writeGridFile(dem.toStdString(), 23, 17, hill, "標高", 2.3f, 1.7f);
    }

    void init() {
        form = testing::showMainForm();
        QVERIFY(form);
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }

    void cleanup() { testing::closeMainForm(form); }

    void aPolygonDrawnWithTheMouseIsTheMaskTheBatchToolMakes() {
        bool checked = false;
        answerModals({draw(&TfrmNewMask::btnOk, &checked)});
        form->action(menu::NewMaskItem)->trigger();
        // Proves that the window really opened and that its checks ran to the end.
        QVERIFY(checked);
        // A new mask is a change to undo, not saved yet.
        QCOMPARE(form->windowTitle(), QString("*Tessel2 [dem.ts2] -masked"));
        QVERIFY(state().MaskActive);
        // Some of the 391 cells must be outside, but not all; a mask that covers nothing or
        // everything would make the comparisons below worthless.
        QVERIFY(cellsOutside() > 0 && cellsOutside() < 23 * 17);
        QVERIFY(form->action(menu::SaveMaskItem)->isEnabled());
        QVERIFY(form->action(menu::RemoveMaskItem)->isEnabled());
        QVERIFY(!form->action(menu::NewMaskItem)->isEnabled());

        const QString saved = dir.filePath("window-mask.ts2"), made = dir.filePath("cli-mask.ts2");
        answerModals({chooseFile(saved)});
        form->action(menu::SaveMaskItem)->trigger();
        QProcess cli;
        cli.start(TESSEL2_CLI, {"mask", dem, "--clicks", clicksArgument(), "-o", made});
        // False if the tool has not finished within 30 seconds, so a hanging process fails the
        // test instead of blocking it.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(!fileBytes(saved).isEmpty());
        QCOMPARE(fileBytes(made), fileBytes(saved));

        // The plane map shows the mask.
        answerModals({[](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmSetRange*>(modal);
            QVERIFY(dialog);
            dialog->btnOk->click();
        }});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        auto* view = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        QVERIFY(view);
        // The pixels on the screen are compared with a map rendered directly from the dataset's
        // current state.
        const RgbImage shown = fromQImage(view->imgPlaneMap->pixmap().toImage());
        QCOMPARE(shown, testing::scalePlaneMapOf(state(), PlaneScale::Gray).map);
        // Clears the mask and renders again: the result must differ, or the equality above would
        // say nothing about the mask.
        state().MaskData.fill(0);
        QVERIFY(shown != testing::scalePlaneMapOf(state(), PlaneScale::Gray).map);
    }

    void cancelLeavesTheDatasetUnmasked() {
        bool checked = false;
        answerModals({draw(&TfrmNewMask::btnCancel, &checked)});
        form->action(menu::NewMaskItem)->trigger();
        QVERIFY(checked);
        QCOMPARE(form->windowTitle(), QString("Tessel2 [dem.ts2]"));
        QVERIFY(!state().MaskActive);
        // Looks at the mask values as well as the flag, so a polygon left behind in the data would
        // be noticed.
        QCOMPARE(cellsOutside(), 0);
        QVERIFY(form->action(menu::NewMaskItem)->isEnabled());
        QVERIFY(!form->action(menu::SaveMaskItem)->isEnabled());
    }
};

QTEST_MAIN(NewMaskWindowTest)
#include "new_mask_window_test.moc"
