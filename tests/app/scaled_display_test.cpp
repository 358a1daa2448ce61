// Save Picture on a display scaled by 2 (QT_SCALE_FACTOR): the file has the
// window's client size in the program's own pixels, the picture pixel for
// pixel, as on an unscaled display.

#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "imageio/image_io.h"
#include "imageio/qimage_pixels.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "window_test_support.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::chooseFile;

// Loads a 60 x 60 grid, draws its gray plane map and saves the view to a BMP while Qt scales the
// screen by 2, then reads the file back and compares it with the pixmap of the live view.
// QTEST_MAIN calls initMain before it builds the QApplication, which reads the factor as it
// starts. The dialog answers are handed over before each menu command, because the command opens
// its dialogs while it runs.
class ScaledDisplayTest : public QObject {
    Q_OBJECT

public:
    // Before the application exists.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private slots:
    void initTestCase() { initialiseApplication(*qobject_cast<QApplication*>(qApp)); }

    void savePictureWritesTheClientSizeInProgramPixels() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto form = testing::showMainForm();
        QVERIFY(form);
        // Confirms that the factor took effect; at a ratio of 1 the size checks below could not
        // tell program pixels from device pixels.
        QCOMPARE(form->devicePixelRatio(), 2.0);
        const QString dem = dir.filePath("dem.ts2");
        testing::writeGridFile(dem.toStdString(), 60, 60, [](int x, int y) { return float(x * y % 97); });
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        answerModals({[](QWidget* modal) { qobject_cast<TfrmSetRange*>(modal)->btnOk->click(); }});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        auto* view = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        QVERIFY(view);

        const QString out = dir.filePath("view.bmp");
        answerModals({chooseFile(out)});
        form->action(menu::FileSavePicItem)->trigger();
        const RgbImage saved = readImage(out.toStdString());
        // In device pixels the sizes would be twice these, 1232 x 1376.
        QCOMPARE(saved.width(), 616);
        QCOMPARE(saved.height(), 688);
        const RgbImage map = fromQImage(view->imgPlaneMap->pixmap().toImage());
        // The map starts 8 pixels in from the left and top, so its (599, 599) is found at (607,
        // 607) of the file.
        for (const auto& [x, y] : {std::pair{0, 0}, {123, 456}, {599, 599}, {301, 17}})
            QCOMPARE(saved.at(8 + x, 8 + y), map.at(x, y));
        testing::closeMainForm(form);
    }
};

QTEST_MAIN(ScaledDisplayTest)
#include "scaled_display_test.moc"
