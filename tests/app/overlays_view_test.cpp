// 描画 > 重ね合わせ on Qt's offscreen platform: the style dialog, a GPX track
// and waypoint over the Plane and Relief Views as tessel2-cli draws them with
// --overlay, kept over the relief's redraws, and the layer list that hides,
// restyles and removes them.

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <QCheckBox>

#include "app/dialogs/maps/map_layout_dialog.h"
#include "app/dialogs/maps/overlay_style_dialog.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "app/views/overlay_list.h"
#include "app/views/plane_map_view.h"
#include "app/views/relief_view.h"
#include "commands/files/files_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/overlays/overlays_menu.h"
#include "commands/views3d/views3d_menu.h"
#include "core/geo/georeference.h"
#include "imageio/image_io.h"
#include "scene_dialogs.h"
#include "support/fixtures.h"
#include "support/main_form_fixture.h"
#include "support/modal_dialogs.h"

using namespace tessel2;
using tessel2::testing::answerModals;
using tessel2::testing::closeMessage;
using tessel2::testing::hill;
using tessel2::testing::lightClick;
using tessel2::testing::magnification;
using tessel2::testing::ModalAnswer;
using tessel2::testing::shown;

namespace {

// Writes the text byte for byte, without line end translation. A failed QVERIFY returns from this
// helper alone; the caller carries on, with the failure already recorded.
void writeText(const std::string& path, const std::string& text) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
}

// Works on any QFileDialog, whatever its accept mode. The path is copied into the answer because
// the dialog appears after this function has returned.
ModalAnswer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// The bounds go in as text, so they pass through the dialog's own parsing when OK is clicked.
ModalAnswer range(const QString& lower, const QString& upper) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmSetRange*>(modal);
        QVERIFY(dialog);
        dialog->edtSetMin->setText(lower);
        dialog->edtSetMax->setText(upper);
        dialog->btnOk->click();
    };
}

// Fills the style dialog and presses OK; `seen` gets the dialog first.
ModalAnswer style(const QString& colour, int width, int size, const QString& label,
                  std::function<void(TdlgOverlayStyle*)> seen = {}) {
    // Everything is captured by value, `seen` included. Whatever `seen` itself captures by
    // reference must still be alive when the dialog opens.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<TdlgOverlayStyle*>(modal);
        QVERIFY(dialog);
        // Runs before any field is written, so it sees the values the dialog came up with.
        if (seen) seen(dialog);
        dialog->edtColour->setText(colour);
        dialog->spnWidth->setValue(width);
        dialog->spnSize->setValue(size);
        // findText() gives -1 for a label that is not in the list, which would leave the box with
        // no choice.
        dialog->cmbLabel->setCurrentIndex(dialog->cmbLabel->findText(label));
        dialog->btnOk->click();
    };
}

}  // namespace

// The views are tested against the command line program: the same dataset, range or light, and
// overlay go through the form's dialogs and through tessel2-cli, and the two pictures must agree
// pixel for pixel. The files are built once in initTestCase() and shared; the form is new for each
// test, so no layer carries over.
class OverlaysViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Lives for the whole run, as the dataset and the track in it are used by several tests.
    QTemporaryDir dir;
    QString dem, gpx;
    // Appended to the track's path for --overlay. It has to state the same colour, width, size and
    // label as addTrack() enters in the style dialog, or the pictures would differ.
    const QString overlay = ":color=#0000ff,width=3,size=9,label=name";

    void openDataset() {
        answerModals({chooseFile(dem)});
        form->action(menu::FileOpenItem)->trigger();
        QVERIFY(form->dataView());
    }
    // Two dialogs follow each other here: the file, then its style.
    void addTrack() {
        answerModals({chooseFile(gpx), style("#0000ff", 3, 9, "name")});
        form->action(menu::DrawOverlayItem)->trigger();
    }

    // Draws the shared dataset with tessel2-cli and returns the picture. On failure it prints the
    // program's error output and returns an empty image, so the comparison in the calling test
    // fails.
    RgbImage cliPicture(const QString& subcommand, const QStringList& arguments) {
        // Named after the subcommand, so a second run of the same subcommand overwrites the first
        // picture. It is read into memory before that can happen.
        const QString out = dir.filePath(subcommand + ".png");
        QProcess cli;
        cli.start(TESSEL2_CLI, QStringList{subcommand, dem, "-o", out} + arguments);
        // waitForFinished() is also false when the program could not be started, so that case ends
        // here too, not just a timeout of 60 seconds.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        return readImage(out.toStdString());
    }

private slots:
    // A failed check in here makes Qt Test skip the tests, which could do nothing without these
    // files.
    void initTestCase() {
        initialiseApplication(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir.isValid());
        dem = dir.filePath("hill.ts2");
        // 40 cells over 1.2 km and 30 over 0.9 km give square cells of 0.03 km.
        tessel2::testing::writeGridFile(dem.toStdString(), 40, 30, hill, "標高", 1.2f, 0.9f);
        // 40 x 30 cells of 0.001° in JGD2011 from 138.75°E, 35.35°N.
        const Georeference georef{std::string(Jgd2011Wkt), 138.75, 35.35, 0.001, 0.001};
        // The world file and the projection file share the dataset's directory and its stem, hill.
        writeText(dir.filePath("hill.t2w").toStdString(), worldFileText(georef));
        writeText(dir.filePath("hill.prj").toStdString(), georef.crs);
        // The grid spans 138.75 to 138.79 east and 35.35 down to 35.32 north, so the whole track
        // lies inside it. The waypoint is 0.022 / 0.001 = 22 cells from the west edge and 0.014 /
        // 0.001 = 14 from the north edge.
        gpx = dir.filePath("walk.gpx");
        QProcess python;
        python.start("python3", {TESSEL2_TEST_SUPPORT "/make_vector.py", "gpx", gpx, "wpt=頂上@138.772,35.336",
                                 "trk=walk@138.751,35.349;138.765,35.33;138.789,35.321"});
        // The tests read walk.gpx, so the script has to be done before the first of them starts.
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
    }
    void init() {
        form = tessel2::testing::showMainForm();
        QVERIFY(form);
    }
    void cleanup() { tessel2::testing::closeMainForm(form); }

    // Draws a plain map as the baseline, adds the track, redraws, then closes and reopens the
    // dataset. The layers outlast the view but not the dataset.
    void overThePlaneMapTheyAreTessel2ClisAndGoWithTheDataset() {
        openDataset();
        answerModals({range("80", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        auto* plane = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        QVERIFY(plane);
        // Taken before the track is added; the last comparison of this test returns to it.
        const RgbImage plain = shown(plane->imgPlaneMap);

        QString file, initialLabel;
        QStringList attributes;
        // The callback fills the three locals by reference. They are still in scope, because
        // trigger() returns after the style dialog has closed.
        answerModals({chooseFile(gpx), style("#0000ff", 3, 9, "name", [&](TdlgOverlayStyle* dialog) {
                          file = dialog->lblFile->text();
                          initialLabel = dialog->cmbLabel->currentText();
                          for (int i = 0; i < dialog->cmbLabel->count(); ++i) attributes << dialog->cmbLabel->itemText(i);
                      })});
        form->action(menu::DrawOverlayItem)->trigger();
        // The dialog shows the file's name without its directory.
        QCOMPARE(file, QString("walk.gpx"));
        QCOMPARE(initialLabel, QString("name"));
        // Besides the file's attributes the list offers a "none" entry.
        QVERIFY(attributes.contains("（なし）"));
        const RgbImage over = shown(plane->imgPlaneMap);
        QVERIFY(over != plain);
        // The range repeats the 80 and 200 typed into the dialog above; other bounds would shift
        // the greys beneath the track.
        QCOMPARE(over, cliPicture("plane", {"--range", "80,200", "--overlay", gpx + overlay}));

        // A plane map drawn afresh has them too.
        answerModals({range("80", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        // Fetched again, since drawing a plane map may replace the view the old pointer refers to.
        plane = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        QCOMPARE(shown(plane->imgPlaneMap), over);

        // Closed with the dataset, opened again: without them.
        form->action(menu::FileCloseItem)->trigger();
        openDataset();
        answerModals({range("80", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        plane = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        // Same dataset, same range, no overlay: the picture must equal the one taken before the
        // track was added.
        QCOMPARE(shown(plane->imgPlaneMap), plain);
    }

    // Follows one layer through its life over the relief: drawn, kept while the light moves,
    // hidden, shown again, restyled and removed. Each step is compared with the plain picture or
    // with one from tessel2-cli.
    void overTheReliefTheyStayThroughADragAndTheListHidesRestylesAndRemoves() {
        openDataset();
        // The relief asks for the magnification first and then for a click that places the light.
        answerModals({magnification("2"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        auto* relief = qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView));
        QVERIFY(relief);
        const RgbImage plain = shown(relief->imgRelief);
        addTrack();
        // The same magnification and light position as in the two dialogs; they are reused for the
        // restyled picture further down.
        const QStringList light{"--magnification", "2", "--light-click", "90,110"};
        const RgbImage over = shown(relief->imgRelief);
        QCOMPARE(over, cliPicture("relief", light + QStringList{"--overlay", gpx + overlay}));

        // A drag of the light: the track's pixels stay blue.
        QTest::mousePress(relief->imgRelief, Qt::LeftButton, {}, QPoint(400, 300));
        // The button goes down at (400, 300) and comes up at (560, 170), which leaves the light in
        // another place.
        QTest::mouseRelease(relief->imgRelief, Qt::LeftButton, {}, QPoint(560, 170));
        const RgbImage dragged = shown(relief->imgRelief);
        // Shows that the relief really was redrawn. Without this the pixel loop would pass on an
        // unchanged picture.
        QVERIFY(dragged != over);
        int blue = 0;
        for (int y = 0; y < over.height(); ++y)
            for (int x = 0; x < over.width(); ++x)
                if (over.at(x, y) == Rgb{0, 0, 255}) {
                    ++blue;
                    // Compares only pixels that were pure blue before the drag, since the shading
                    // around them is meant to change.
                    QCOMPARE(dragged.at(x, y), (Rgb{0, 0, 255}));
                }
        // Keeps the loop from passing emptily: had no track been drawn, there would have been no
        // pixel to compare.
        QVERIFY(blue > 200);

        // The layer list is not modal, so no answer is queued and it stays open beside the view
        // for the rest of the test.
        form->action(menu::DrawOverlayListItem)->trigger();
        auto* list = form->findChild<TfrmOverlays*>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->lstLayers->count(), 1);
        QVERIFY(list->lstLayers->item(0)->text().startsWith("walk.gpx"));
        // Unticking the item is all it takes: the next line finds the session's layer hidden
        // already.
        list->lstLayers->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(form->session().Overlays[0].visible == false);
        // The drag has moved the light, so the relief is drawn anew with the first position. Only
        // then can it equal the plain picture.
        answerModals({magnification("2"), lightClick(90, 110)});
        form->action(menu::DrawReliefNormalItem)->trigger();
        relief = qobject_cast<TfrmRelief*>(form->view(ViewKind::ReliefView));
        QCOMPARE(shown(relief->imgRelief), plain);

        // Ticked again before the restyling, so that the new colour is visible in the view.
        list->lstLayers->item(0)->setCheckState(Qt::Checked);
        // A colour that cannot be read keeps the dialog open with its message.
        QString complaint;
        bool stayedOpen = false;
        // The message box opens on top of the style dialog, from inside its OK click. Its answer
        // is therefore queued within the dialog's answer, just before that click.
        answerModals({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgOverlayStyle*>(modal);
            QVERIFY(dialog);
            answerModals({closeMessage(&complaint)});
            dialog->edtColour->setText("blue");
            dialog->btnOk->click();
            // Read between the two clicks: the first OK has been refused and the second has not
            // been given yet.
            stayedOpen = dialog->isVisible();
            dialog->edtColour->setText("#ff0000");
            dialog->btnOk->click();
        }});
        list->btnStyle->click();
        QVERIFY(stayedOpen);
        QVERIFY(complaint.contains("color=blue"));
        QCOMPARE(form->session().Overlays[0].style.colour, (Rgb{255, 0, 0}));
        // Only the colour was typed, so the layer's width, size and label must have been kept.
        // Both pictures have the light at 90, 110 again.
        QCOMPARE(shown(relief->imgRelief),
                 cliPicture("relief", light + QStringList{"--overlay", gpx + ":color=#ff0000,width=3,size=9,label=name"}));

        list->btnRemove->click();
        QCOMPARE(list->lstLayers->count(), 0);
        // With the list empty there is nothing left to remove, and the button says so.
        QVERIFY(!list->btnRemove->isEnabled());
        // Removing the layer redraws the open relief at once; no command is triggered in between.
        QCOMPARE(shown(relief->imgRelief), plain);
    }

    // Scale bar, north arrow, graticule and title go onto the open plane map, and the result must
    // match tessel2-cli with the matching options.
    void theMapLayoutGoesOnThePlaneMapAsTessel2CliDrawsIt() {
        openDataset();
        answerModals({range("80", "200")});
        form->action(menu::DrawPlaneMapGrayItem)->trigger();
        auto* plane = qobject_cast<TfrmPlaneMap*>(form->view(ViewKind::PlaneView));
        QVERIFY(plane);
        const RgbImage plain = shown(plane->imgPlaneMap);
        answerModals({[](QWidget* modal) {
            auto* dialog = qobject_cast<TdlgMapLayout*>(modal);
            QVERIFY(dialog);
            // The options ticked here and the title below have to agree with the arguments of the
            // picture they are compared with.
            dialog->chkScaleBar->setChecked(true);
            dialog->chkNorthArrow->setChecked(true);
            dialog->chkGraticule->setChecked(true);
            dialog->edtTitle->setText("丘の地図");
            dialog->btnOk->click();
        }});
        form->action(menu::DrawMapLayoutItem)->trigger();
        // The same view is read again without being fetched: the layout command redraws the open
        // map in place.
        const RgbImage laidOut = shown(plane->imgPlaneMap);
        QVERIFY(laidOut != plain);
        QCOMPARE(laidOut, cliPicture("plane", {"--range", "80,200", "--scale-bar", "--north-arrow", "--graticule",
                                               "--title", "丘の地図"}));
        // Cancelled: as it was.
        answerModals({[](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }});
        form->action(menu::DrawMapLayoutItem)->trigger();
        // Compared with the laid out picture, not the plain one: cancelling keeps the layout set
        // before.
        QCOMPARE(shown(plane->imgPlaneMap), laidOut);
    }

    // A text file is refused with a message before the style dialog, for which no answer is
    // queued.
    void aFileThatIsNoLayerIsSaidAndNothingChanges() {
        openDataset();
        const QString notes = dir.filePath("notes.txt");
        writeText(notes.toStdString(), "a line of text\n");
        QString message;
        answerModals({chooseFile(notes), closeMessage(&message)});
        form->action(menu::DrawOverlayItem)->trigger();
        // The message gives the full path, so the user can tell which file was refused.
        QVERIFY(message.contains(notes));
        QVERIFY(message.contains("ベクタファイルではありません"));
        // The refused file must not leave a layer behind in the session.
        QVERIFY(form->session().Overlays.empty());
    }
};

QTEST_MAIN(OverlaysViewTest)
#include "overlays_view_test.moc"
